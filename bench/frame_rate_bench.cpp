// The gameplay scene's frame rate in the GL back end (Mesa's software rasteriser here, offscreen without a
// display): the first Club Hunt mission after its briefing with the full HUD and fifty creatures, at a
// phone's and a desktop's size, unpaced (no vsync, no frame-rate cap: a paced run stops at 60 and hides
// the headroom), drawn straight into the window. Reports the median frame time of 600 frames after
// start-up; where no GL context can be made it reports an error instead of numbers.

#include "bench/GameplayHunt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using hunt::bench::Hunt;

void GameplayFrameRate(benchmark::State& state) {
    engine::WindowOptions window;
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    window.paced = false;
    window.depthBuffer = true;
    window.resizable = false;
    std::unique_ptr<Hunt> hunt = hunt::bench::LoadHunt(window);
    if (!hunt->windowOpen || !engine::Renderer::Instance().drawsPixels()) {
        state.SkipWithError("no OpenGL ES context can be made here");
        return;
    }
    hunt::bench::StartPlaying(*hunt, 50);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        hunt->engine->Step(1.0f / 60.0f);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    auto middle = milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() / 2);
    std::nth_element(milliseconds.begin(), middle, milliseconds.end());
    state.counters["median_ms"] = *middle;
    state.counters["fps"] = 1000.0 / *middle;
    state.counters["drawCalls"] = engine::Renderer::Instance().stats().drawCalls;
}
BENCHMARK(GameplayFrameRate)
    ->Args({854, 480})
    ->Args({1280, 720})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
