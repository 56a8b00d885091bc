// The frame loop's own cost: many behaviours that only update, and many running routines.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
public:
    void Update() override { angle_ += 1.0f; }

private:
    float angle_ = 0.0f;
};

class Waiter : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Loop()); }

private:
    engine::Routine Loop() {
        while (true) {
            co_await engine::Wait(0.05f);
            ++ticks_;
            co_await engine::NextFrame();
        }
    }
    int ticks_ = 0;
};

void FrameWithUpdatingBehaviours(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithUpdatingBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithRunningRoutines(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithRunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
