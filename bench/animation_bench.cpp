// The cost of the animation service per frame: a herd of animators cross-fading between posed states.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

// A two-state controller whose clips swing four legs, as a creature built from primitives has.
RuntimeAnimatorController* HerdController() {
    // Resources::Add takes over the unique_ptr and returns a plain pointer, so nothing here
    // deletes the controller or its clips.
    auto* controller = Resources::Add("herd", std::make_unique<AnimatorController>());
    const char* legs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    for (const char* state : {"State1", "State2"}) {
        auto* clip =
            Resources::Add(std::string(state), std::make_unique<AnimationClip>(state, 1.0f, WrapMode::Loop));
        for (const char* leg : legs) {
            // The angle runs from -20 to 20 degrees over one second, passing 0 at 0.5 s, and jumps
            // back to -20 when the clip loops.
            clip->SetCurve(leg, "localEulerAngles.x", AnimationCurve::Linear(0, -20, 1, 20));
        }
        controller->AddState(state, clip);
    }
    return controller;
}

void FrameWithCrossFadingAnimators(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    RuntimeAnimatorController* controller = HerdController();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* body = GameObject::Create("Creature");
        for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
            // The child names must equal the curve paths set in HerdController, or the clips would
            // have no legs to move.
            GameObject::Create(leg, body->transform());
        }
        auto* animator = body->AddComponent<Animator>();
        // Each animator gets its own override wrapper around the one shared controller.
        animator->SetRuntimeAnimatorController(std::make_unique<AnimatorOverrideController>(controller));
        animators.push_back(animator);
    }
    engine.Step(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Frame 30 fades the whole herd to State2, frame 60 back to State1, and so on. A fade of
        // 0.25 s spans 15 steps of 1/60 s, so about half the frames blend two states and the rest
        // play one.
        if (++frame % 30 == 0) {
            for (Animator* a : animators) {
                a->CrossFadeInFixedTime(frame % 60 == 0 ? "State1" : "State2", 0.25f);
            }
        }
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithCrossFadingAnimators)->Arg(50)->Arg(200);

} // namespace
BENCHMARK_MAIN();
