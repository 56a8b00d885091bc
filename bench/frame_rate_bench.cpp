// The gameplay scene's frame rate in the GL back end (Mesa's software rasteriser here, offscreen without a
// display): the first Club Hunt mission after its briefing with the full HUD and fifty creatures, at a
// phone's and a desktop's size, unpaced (no vsync, no frame-rate cap: a paced run stops at 60 and hides
// the headroom), drawn straight into the window. Reports the median frame time of 600 frames after
// start-up and the CPU time the whole process (the rasteriser's threads too) spends per frame, which a
// busy machine changes far less than the wall-clock time. Where no GL context can be made it reports an
// error instead of numbers.

#include "bench/GameplayHunt.h"
#include "engine/core/GameObject.h"
#include "player/SelfDamage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

using hunt::bench::Hunt;

engine::WindowOptions UnpacedWindow(const benchmark::State& state) {
    engine::WindowOptions window;
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    window.paced = false;
    window.depthBuffer = true;
    window.resizable = false;
    return window;
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Steps the engine once per iteration and reports the median frame time and the process CPU per frame.
// `beforeFrame` runs outside the timed part.
template <class BeforeFrame>
void MeasureFrames(benchmark::State& state, engine::Engine& engine, BeforeFrame beforeFrame) {
    std::vector<double> milliseconds;
    double cpu = 0.0;
    for (auto _ : state) {
        beforeFrame();
        double cpuStart = ProcessCpuMilliseconds();
        auto start = std::chrono::steady_clock::now();
        engine.Step(1.0f / 60.0f);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu += ProcessCpuMilliseconds() - cpuStart;
    }
    auto middle = milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2);
    std::nth_element(milliseconds.begin(), middle, milliseconds.end());
    state.counters["median_ms"] = *middle;
    state.counters["fps"] = 1000.0 / *middle;
    state.counters["cpu_ms"] = cpu / static_cast<double>(milliseconds.size());
    engine::RenderStats stats = engine::Renderer::Instance().stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
}

void GameplayFrameRate(benchmark::State& state) {
    std::unique_ptr<Hunt> hunt = hunt::bench::LoadHunt(UnpacedWindow(state));
    if (!hunt->windowOpen || !engine::Renderer::Instance().drawsPixels()) {
        state.SkipWithError("no OpenGL ES context can be made here");
        return;
    }
    hunt::bench::StartPlaying(*hunt, 50);
    // The creatures fight back; the player stays alive so that every frame is a gameplay frame, not the
    // result screen after a death.
    engine::Ref<SelfDamage> player(engine::FindObjectOfType<SelfDamage>());
    MeasureFrames(state, *hunt->engine, [&] {
        if (player) {
            player->health = 1.0f;
        }
    });
}
BENCHMARK(GameplayFrameRate)
    ->Args({854, 480})
    ->Args({1280, 720})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
