// The frame loop's own cost: many behaviours that only update, and many running routines, each next to
// the bare C++ it stands for (a loop of virtual calls over heap objects, plain C++20 coroutines) so that
// their ratio is read from one run of this program.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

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

class FrameWaiter : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Loop()); }

private:
    engine::Routine Loop() {
        while (true) {
            ++ticks_;
            co_await engine::NextFrame();
        }
    }
    int ticks_ = 0;
};

// Steps frames of an engine holding `state.range(0)` objects, each with a behaviour B (none for void).
template <class B>
void FramesWith(benchmark::State& state, int warmUpFrames = 2) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("object");
        if constexpr (!std::is_void_v<B>) {
            go->AddComponent<B>();
        }
    }
    engine.RunFrames(warmUpFrames);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FrameWithUpdatingBehaviours(benchmark::State& state) {
    FramesWith<Spinner>(state);
    // One cache line holds a small behaviour whole (its vtable pointer and its own fields).
    state.counters["behaviour_bytes"] = static_cast<double>(sizeof(Spinner));
}
BENCHMARK(FrameWithUpdatingBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What the frame loop stands for: one virtual call per object, objects on the heap.
struct BareUpdatable {
    virtual ~BareUpdatable() = default;
    virtual void Update() = 0;
};

struct BareSpinner final : BareUpdatable {
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

// The same with objects as big as a behaviour, its state at the same distance from its start: what is
// left between this and the frame loop is the loop's own cost, not the objects' size.
struct BareSpinnerSizedAsABehaviour final : BareUpdatable {
    void Update() override { angle += 1.0f; }
    std::byte behaviourFields[sizeof(engine::Behaviour) - sizeof(void*)] = {};
    float angle = 0.0f;
};

template <class Object>
void BareLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<BareUpdatable>> objects;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(std::make_unique<Object>());
    }
    for (auto _ : state) {
        for (auto& o : objects) {
            o->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BareVirtualLoop(benchmark::State& state) {
    BareLoop<BareSpinner>(state);
}
BENCHMARK(BareVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BareVirtualLoopOverBehaviourSizedObjects(benchmark::State& state) {
    BareLoop<BareSpinnerSizedAsABehaviour>(state);
}
BENCHMARK(BareVirtualLoopOverBehaviourSizedObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void FrameWithRunningRoutines(benchmark::State& state) {
    FramesWith<Waiter>(state, 1);
}
BENCHMARK(FrameWithRunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Routines that wait one frame each time.
void FrameWithRoutinesWaitingAFrame(benchmark::State& state) {
    FramesWith<FrameWaiter>(state);
}
BENCHMARK(FrameWithRoutinesWaitingAFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void EmptyFrameWithIdleObjects(benchmark::State& state) {
    FramesWith<void>(state);
}
BENCHMARK(EmptyFrameWithIdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What a routine stands for: a bare C++20 coroutine resumed once a frame by a plain list.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    explicit BareTask(std::coroutine_handle<promise_type> h) : handle(h) {}
    BareTask(BareTask&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    BareTask& operator=(BareTask&&) = delete;
    ~BareTask() {
        if (handle) {
            handle.destroy();
        }
    }
    std::coroutine_handle<promise_type> handle;
};

BareTask BareFrameLoop(int& ticks) {
    while (true) {
        ++ticks;
        co_await std::suspend_always{};
    }
}

void BareCoroutinesWaitingAFrame(benchmark::State& state) {
    std::vector<BareTask> tasks;
    std::vector<int> ticks(static_cast<std::size_t>(state.range(0)));
    for (auto& t : ticks) {
        tasks.push_back(BareFrameLoop(t));
    }
    for (auto _ : state) {
        for (auto& t : tasks) {
            if (!t.handle.done()) {
                t.handle.resume();
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareCoroutinesWaitingAFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Quitting right after a scene full of fresh behaviours was made (every Start still pending).
void TearDownOfFreshBehaviours(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<engine::Engine>();
        for (int i = 0; i < state.range(0); ++i) {
            engine::GameObject::Create("spinner")->AddComponent<Spinner>();
        }
        engine.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TearDownOfFreshBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
