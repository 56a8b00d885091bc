// The cost of one whole gameplay frame: the real gameplay scene of the first Club Hunt mission after
// its briefing, with the player's rig, the level flow, the HUD and fifty (then two hundred) of the
// game's creatures, stepped headless at 60 frames per second. Both counts step the same 300 frames
// (five seconds of the hunt, the hunter alive throughout): an open count steps the smaller hunt on past
// the hunter's death into the cheap frames of the result scene, so the two would time unlike windows.
// A second measure loads the whole scene, from the build list to the first frame.

#include "bench/GameplayHunt.h"
#include "engine/assets/Resources.h"
#include "engine/ui/UISystem.h"
#include "player/SelfDamage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KorvelScripts;
using hunt::bench::Hunt;

// One timed frame, kept out of line so that profilers can single out the timed frames
// (valgrind --tool=callgrind --toggle-collect='*StepTimedFrame*').
[[gnu::noinline]] void StepTimedFrame(engine::Engine& engine) {
    engine.Step(1.0f / 60.0f);
}

void GameplayFrameWithTheRigCreaturesAndTheLevelFlow(benchmark::State& state) {
    std::unique_ptr<Hunt> hunt = hunt::bench::LoadHunt();
    hunt::bench::StartPlaying(*hunt, static_cast<int>(state.range(0)));
    unsigned long long refreshes = engine::UISystem::Get().refreshCount();
    for (auto _ : state) {
        StepTimedFrame(*hunt->engine);
    }
    state.counters["uiRefreshes"] = static_cast<double>(engine::UISystem::Get().refreshCount() - refreshes);
    std::vector<SelfDamage*> hunters = engine::FindObjectsOfType<SelfDamage>();
    state.counters["hunterAlive"] = !hunters.empty() && hunters.front()->IsAlive() ? 1.0 : 0.0;
    state.counters["creatures"] = static_cast<double>(engine::FindObjectsOfType<AICharacter>().size());
    state.counters["objects"] = static_cast<double>(engine::GameObject::All().size());
}
BENCHMARK(GameplayFrameWithTheRigCreaturesAndTheLevelFlow)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void GameplaySceneLoadToTheFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Hunt> hunt = hunt::bench::LoadHunt();
        benchmark::DoNotOptimize(hunt.get());
    }
}
BENCHMARK(GameplaySceneLoadToTheFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
