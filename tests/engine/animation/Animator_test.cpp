/*
 * Exercises the Animator state machine with controllers built in code: playback, cross fades,
 * transitions driven by parameters, clocks, layers, inverse-kinematics callbacks and the resulting
 * pose. A typical test builds a controller, attaches it with Make(), sets parameters or asks for a
 * state, lets frames pass and reads state and clip info back. Requests from Play and the
 * cross-fade calls stay pending until the next update, so a frame or Update(0.0f) has to come
 * before any check of their result. State info is a snapshot and must be fetched again after each
 * step.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "tests/engine/animation/AnimationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Sixteen of these steps fill the 0.25 s fade below, which makes the step 1/64 s. That adds up
// exactly in a float, so tests can name the very frame in which a fade ends.
constexpr float kFrame = hunt::test::kAnimationFrame;

class AnimatorTests : public hunt::test::AnimationFixture {
protected:
    // A one-layer controller: "Idle" (2 s loop), "Run" (1 s loop at speed 2), "Die" (1 s, once).
    RuntimeAnimatorController* Locomotion() {
        // The order matters: an animator starts in the first state added unless the layer names
        // another defaultState, and the tests count on Idle.
        auto* c = Resources::Add("locomotion", std::make_unique<AnimatorController>());
        c->AddState("Idle", Clip("idle", 2.0f));
        // At speed 2 the 1 s clip takes 0.5 s, so 0.25 s of running adds 0.5 to the normalized
        // time.
        c->AddState("Run", Clip("run", 1.0f)).speed = 2.0f;
        c->AddState("Die", Clip("die", 1.0f, WrapMode::Once));
        return c;
    }
    // A raw pointer leaves ownership where it was, with Resources or the test. The overload that
    // takes a unique_ptr hands the controller to the animator instead. Null is accepted, for a
    // controller that is attached later.
    Animator* Make(RuntimeAnimatorController* controller) {
        auto* go = GameObject::Create("Deer");
        auto* animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        return animator;
    }

    // Adds up all matches because a clip can be in both the outgoing and the incoming state during
    // a fade. A clip that is not playing gives 0.
    static float WeightOf(const std::vector<AnimatorClipInfo>& infos, const std::string& clip) {
        float w = 0.0f;
        for (const auto& i : infos) {
            if (i.clip != nullptr && i.clip->name() == clip) {
                w += i.weight;
            }
        }
        return w;
    }
};

// Records the inverse-kinematics passes it gets and pins the left hand to a target.
class HandPose : public Behaviour {
public:
    // The layer is recorded before pinHand is looked at, so passes are counted even when the goals
    // are left alone.
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        if (!pinHand) {
            return;
        }
        // Looks on its own object, so this behaviour has to sit on the same object as the
        // Animator.
        auto* animator = GetComponent<Animator>();
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
        animator->SetIKPosition(AvatarIKGoal::LeftHand, target);
        animator->SetIKRotation(AvatarIKGoal::LeftHand, Quaternion::Euler(0, 90, 0));
    }
    std::vector<int> layers;
    bool pinHand = true;
    Vector3 target{1, 2, 3};
};

} // namespace

TEST_F(AnimatorTests, StartsInTheDefaultStateAndAdvancesByStateSpeedTimesAnimatorSpeed) {
    Animator* animator = Make(Locomotion());
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // A state answers to its short name and to its path with the layer name in front. States added
    // without a layer end up in "Base Layer".
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);

    Run(0.5f);
    // 0.5 s of Idle's 2 s clip.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    animator->Play("Run");
    animator->SetSpeed(0.5f);
    Run(0.5f);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f)
        << "0.5 s x state speed 2 x animator speed 0.5 over a 1 s clip";
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
    // The animator's own speed is left out: 1 s divided by state speed 2 gives 0.5 s, although a
    // pass takes 1 s at the present overall rate.
    EXPECT_FLOAT_EQ(info.length, 0.5f) << "one pass of the clip at the state's speed";
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Run"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Run"));
}

TEST_F(AnimatorTests, PlayWaitsForTheNextUpdateAndUpdateZeroAppliesItWithoutMovingTime) {
    Animator* animator = Make(Locomotion());
    Run(0.25f);
    animator->Play("Run", 0, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "pending until an update";
    // A zero step applies the pending Play and adds no time, so the state reads exactly the
    // requested 0.5.
    animator->Update(0.0f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // 0.25 s at speed 2 adds 0.5. The result is 1.0 and not 0, because a looping state keeps
    // counting instead of wrapping.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTests, PlayWithoutATimeKeepsAPlayingStateGoing) {
    Animator* animator = Make(Locomotion());
    Run(0.5f);
    // Idle is at 0.5 / 2 = 0.25 and is already playing, so a request without a time leaves it
    // there. The explicit 0.0f further down is a different request and restarts it.
    animator->Play("Idle");
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->Play("Idle", 0, 0.0f);
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->Play(Animator::StringToHash("Run"));
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTests, CrossFadeInFixedTimeMovesClipWeightsFromOutgoingToIncoming) {
    Animator* animator = Make(Locomotion());
    Run(0.5f);
    animator->CrossFadeInFixedTime("Run", 0.25f);
    // The fade is still a pending request here; it begins with the next frame.
    EXPECT_FALSE(animator->IsInTransition(0));
    float lastIncoming = 0.0f;
    // Stops at frame 15, because frame 16 completes the 0.25 s fade and leaves no transition to
    // query. In frame 4 the incoming weight is 4/64 / 0.25 = 0.25.
    for (int frame = 1; frame < 16; ++frame) {
        Frames(1, kFrame);
        ASSERT_TRUE(animator->IsInTransition(0)) << frame;
        auto clips = animator->GetCurrentAnimatorClipInfo(0);
        ASSERT_EQ(clips.size(), 2u);
        // The outgoing state's clip is listed first and the incoming one second; the weight checks
        // below index by that order.
        EXPECT_EQ(clips[0].clip->name(), "idle");
        EXPECT_EQ(clips[1].clip->name(), "run");
        EXPECT_FLOAT_EQ(clips[1].weight, frame * kFrame / 0.25f);
        EXPECT_FLOAT_EQ(clips[0].weight + clips[1].weight, 1.0f);
        EXPECT_GT(clips[1].weight, lastIncoming);
        lastIncoming = clips[1].weight;
        // The outgoing state remains the current one for the whole fade, even when the incoming
        // state weighs more.
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
        auto next = animator->GetNextAnimatorClipInfo(0);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_FLOAT_EQ(next[0].weight, clips[1].weight);
    }
    Frames(1, kFrame);
    EXPECT_FALSE(animator->IsInTransition(0));
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    // Run's clock starts with the fade, not after it: 0.25 s at speed 2 over a 1 s clip is 0.5.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f) << "the incoming state ran through the fade at speed 2";
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_FLOAT_EQ(clips[0].weight, 1.0f);
    // With no transition under way, the next-state info matches no name and the clip list is
    // empty; neither repeats the fade that just ended.
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(animator->GetNextAnimatorClipInfo(0).empty());
}

// CrossFade takes its duration as a share of the current state's length, while
// CrossFadeInFixedTime takes seconds. Read as seconds, the 0.25 below would already be over after
// the first run; as a share of 2 s it is halfway.
TEST_F(AnimatorTests, CrossFadeDurationIsAFractionOfTheCurrentStateAndTheOffsetIsNormalized) {
    Animator* animator = Make(Locomotion());
    animator->CrossFade("Run", 0.25f, 0, 0.5f); // a quarter of Idle's 2 s: 0.5 s
    Run(0.25f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(WeightOf(animator->GetCurrentAnimatorClipInfo(0), "run"), 0.5f);
    // The offset 0.5 plus 0.25 s at speed 2 gives 1.0.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 1.0f) << "from 0.5 at speed 2";
    Run(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTests, CrossFadeToThePlayingStateNeedsAnOffset) {
    Animator* animator = Make(Locomotion());
    Run(0.5f);
    animator->CrossFade("Idle", 0.1f);
    Frames(1, kFrame);
    EXPECT_FALSE(animator->IsInTransition(0)) << "no offset: the playing state just goes on";
    animator->CrossFade("Idle", 0.1f, 0, 0.0f);
    Frames(1, kFrame);
    ASSERT_TRUE(animator->IsInTransition(0)) << "with an offset it fades into itself from there";
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    // The first frame of the fade already moves the incoming copy of Idle by one step, 1/64 s over
    // a 2 s clip.
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, kFrame / 2.0f, 1e-6f);
}

// A fade of no length has no transition phase: the update that applies the request makes Run the
// current state directly.
TEST_F(AnimatorTests, CrossFadeWithoutDurationSwitchesAtOnce) {
    Animator* animator = Make(Locomotion());
    animator->CrossFadeInFixedTime("Run", 0.0f);
    animator->Update(0.0f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTests, InterruptingCrossFadeStartsFromTheDominantState) {
    Animator* animator = Make(Locomotion());
    animator->CrossFadeInFixedTime("Run", 0.5f);
    // 0.375 of 0.5 s gives Run a weight of 0.75 against 0.25 for Idle. The new fade runs between
    // two states, so the heavier one becomes the outgoing state and Idle drops out.
    Run(0.375f); // Run dominates at 0.75
    animator->CrossFadeInFixedTime("Die", 0.25f);
    Frames(1, kFrame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Die"));
}

TEST_F(AnimatorTests, NonLoopingStateHoldsAtOneAndLoopingStateCountsLoops) {
    struct Case {
        WrapMode mode;
        float normalizedAfterTwoSeconds;
        bool loop;
    };
    // Two seconds over a 1 s clip: modes that do not loop hold at 1.0, looping ones count on to
    // 2.0. Default belongs to the first group, and PingPong counts as a loop.
    const Case cases[] = {{WrapMode::Once, 1.0f, false},
                          {WrapMode::ClampForever, 1.0f, false},
                          {WrapMode::Default, 1.0f, false},
                          {WrapMode::Loop, 2.0f, true},
                          {WrapMode::PingPong, 2.0f, true}};
    int i = 0;
    for (const Case& c : cases) {
        // The index in the names gives each row a controller and a clip of its own in Resources.
        auto* controller = Resources::Add("c" + std::to_string(i), std::make_unique<AnimatorController>());
        controller->AddState("Clip", Clip("clip" + std::to_string(i), 1.0f, c.mode));
        ++i;
        Animator* animator = Make(controller);
        Run(2.0f);
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedAfterTwoSeconds) << static_cast<int>(c.mode);
        EXPECT_EQ(info.loop, c.loop) << static_cast<int>(c.mode);
    }
}

TEST_F(AnimatorTests, ParametersDriveTransitions) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    struct Case {
        T type;
        M mode;
        float threshold;
        float value; // set through the setter of the type
        bool taken;
    };
    // The rows pair a value that meets the condition with one that does not. Greater and Less are
    // strict: 0.5 against a threshold of 0.5 does not fire.
    const Case cases[] = {
        {T::Float, M::Greater, 0.5f, 0.6f, true},
        {T::Float, M::Greater, 0.5f, 0.5f, false},
        {T::Float, M::Less, 0.5f, 0.4f, true},
        {T::Float, M::Less, 0.5f, 0.5f, false},
        {T::Int, M::Equals, 3, 3, true},
        {T::Int, M::Equals, 3, 2, false},
        {T::Int, M::NotEqual, 3, 2, true},
        {T::Int, M::NotEqual, 3, 3, false},
        {T::Int, M::Greater, 3, 4, true},
        {T::Int, M::Greater, 3, 3, false},
        {T::Int, M::Less, 3, 2, true},
        {T::Int, M::Less, 3, 3, false},
        {T::Bool, M::If, 0, 1, true},
        {T::Bool, M::If, 0, 0, false},
        {T::Bool, M::IfNot, 0, 0, true},
        {T::Bool, M::IfNot, 0, 1, false},
        {T::Trigger, M::If, 0, 1, true},
        {T::Trigger, M::If, 0, 0, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        auto* controller = Resources::Add("p" + std::to_string(i++), std::make_unique<AnimatorController>());
        controller->AddParameter("p", c.type);
        // The transition names B before that state exists, so the name has to be resolved later.
        // The chain ends on the transition itself, and a zero duration lets the single frame below
        // finish the switch.
        controller->AddState("A", Clip("a", 1.0f))
            .AddTransition("B")
            .AddCondition(c.mode, c.threshold, "p")
            .duration = 0.0f;
        controller->AddState("B", Clip("b", 1.0f));
        Animator* animator = Make(controller);
        switch (c.type) {
        case T::Float:
            animator->SetFloat("p", c.value);
            break;
        case T::Int:
            animator->SetInteger("p", static_cast<int>(c.value));
            break;
        case T::Bool:
            animator->SetBool("p", c.value != 0.0f);
            break;
        case T::Trigger:
            // A trigger has no value to pass, so a 0 in the table means that it is left unset.
            if (c.value != 0.0f) {
                animator->SetTrigger("p");
            }
            break;
        }
        Frames(1, kFrame);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("B"), c.taken);
        if (c.type == T::Trigger) {
            // GetBool reads triggers too. Both trigger rows must end up false: one because its
            // transition used the trigger up, the other because it was not set.
            EXPECT_FALSE(animator->GetBool("p")) << "a trigger is used up by the transition it fires";
        }
    }
}

TEST_F(AnimatorTests, TransitionFadesOverItsDurationAndStartsAtItsOffset) {
    auto* controller = Resources::Add("fade", std::make_unique<AnimatorController>());
    controller->AddParameter("ForwardSpeed", AnimatorControllerParameterType::Float);
    // The reference is filled in completely before the next state is added. Keep that order, so
    // that it does not matter whether AddState moves the existing states.
    AnimatorStateTransition& toWalk = controller->AddState("Idle", Clip("idle", 1.0f)).AddTransition("Walk");
    toWalk.AddCondition(AnimatorConditionMode::Greater, 0.1f, "ForwardSpeed");
    toWalk.duration = 0.5f;
    toWalk.offset = 0.25f;
    controller->AddState("Walk", Clip("walk", 1.0f));
    Animator* animator = Make(controller);
    animator->SetFloat(Animator::StringToHash("ForwardSpeed"), 1.0f);
    Frames(1, kFrame);
    ASSERT_TRUE(animator->IsInTransition(0));
    // The frame that takes the transition leaves the incoming state exactly at its offset. This
    // differs from CrossFade, where the first frame already advances the incoming state.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    Run(0.25f);
    // 0.25 s of a 0.5 s fade. The frame that took the transition does not count towards it, or the
    // weight would be 17/32.
    EXPECT_FLOAT_EQ(WeightOf(animator->GetCurrentAnimatorClipInfo(0), "walk"), 0.5f);
    Run(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(animator->GetFloat("ForwardSpeed"), 1.0f);
}

TEST_F(AnimatorTests, ExitTimeHoldsATransitionBackUntilReached) {
    auto* controller = Resources::Add("exit", std::make_unique<AnimatorController>());
    AnimatorStateTransition& t =
        controller->AddState("Shoot", Clip("shoot", 1.0f, WrapMode::Once)).AddTransition("Idle");
    // The transition has no condition, so the exit time alone decides. The second run ends exactly
    // at 0.75, which shows that reaching the exit time is enough.
    t.hasExitTime = true;
    t.exitTime = 0.75f;
    t.duration = 0.0f;
    controller->AddState("Idle", Clip("idle", 1.0f));
    Animator* animator = Make(controller);
    Run(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    Run(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTests, ExitTimeOnALoopingStateComesRoundEveryLoop) {
    auto* controller = Resources::Add("loopexit", std::make_unique<AnimatorController>());
    controller->AddParameter("tired", AnimatorControllerParameterType::Bool);
    AnimatorStateTransition& t = controller->AddState("Walk", Clip("walk", 1.0f)).AddTransition("Rest");
    t.AddCondition(AnimatorConditionMode::If, 0, "tired");
    t.hasExitTime = true;
    // The exit point returns in every loop, at 0.5, 1.5 and so on. tired is set at 0.75, so Walk
    // still plays at 1.25 and is left at 1.5.
    t.exitTime = 0.5f;
    t.duration = 0.0f;
    controller->AddState("Rest", Clip("rest", 1.0f));
    Animator* animator = Make(controller);
    Run(0.75f);
    animator->SetBool("tired", true); // too late for this loop's exit point
    Run(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    Run(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST_F(AnimatorTests, AnyStateTransitionFiresFromEveryStateButItself) {
    auto* controller = Resources::Add("any", std::make_unique<AnimatorController>());
    controller->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
    AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
    layer.AddState("Walk", Clip("walk", 1.0f));
    layer.AddState("Flinch", Clip("flinch", 1.0f, WrapMode::Once));
    AnimatorStateTransition& t = layer.AddAnyStateTransition("Flinch");
    // AddCondition returns the transition, so the zero duration applies to the whole transition
    // and Flinch becomes current without a fade.
    t.AddCondition(AnimatorConditionMode::If, 0, "Hit").duration = 0.0f;
    Animator* animator = Make(controller);
    animator->SetTrigger("Hit");
    Run(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Flinch"));
    // Flinch is now current and the one transition leads to Flinch, so nothing fires and nothing
    // uses this trigger up.
    animator->SetTrigger("Hit");
    // This run and the one above make 32 frames. The first of them took the transition and left
    // Flinch at 0, which is why 31 are counted below.
    Run(0.25f);
    EXPECT_TRUE(animator->GetBool("Hit")) << "no transition into itself, so the trigger stays set";
    // Flinch started at 0 in the frame the transition was taken and has run every frame since.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 31 * kFrame);
}

TEST_F(AnimatorTests, UnknownParametersAndWrongTypesAreLoggedOnce) {
    auto* controller = Locomotion();
    // A default other than 0 reveals whether the SetBool call of the wrong type changes the value.
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float).defaultFloat = 0.5f;
    Animator* animator = Make(controller);
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Nope", 1.0f);
        EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0.0f);
        animator->SetBool("Speed", true);
        // No name goes with this hash, so the warning can quote just the number.
        animator->SetTrigger(12345);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "'Nope'"), 1);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "'Speed' is a Float"), 1);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "hash 12345"), 1);
    animator->Play("Fly");
    animator->Play("Fly");
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "'Fly'"), 1);
    // An unknown state must not leave a request behind, so a frame has to pass before checking
    // that Idle still plays.
    Frames(1, kFrame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTests, SettingAControllerRestartsInTheDefaultStateWithDefaultParameters) {
    auto* controller = Resources::Add("two", std::make_unique<AnimatorController>());
    controller->AddParameter("Count", AnimatorControllerParameterType::Int).defaultInt = 7;
    // The default state is named before B exists, and it overrides the rule that the first state
    // added, here A, is where the animator starts.
    controller->AddLayer("Base Layer").defaultState = "B";
    controller->AddState("A", Clip("a", 1.0f));
    controller->AddState("B", Clip("b", 1.0f));
    Animator* animator = Make(Locomotion());
    Run(0.5f);
    animator->SetRuntimeAnimatorController(controller);
    EXPECT_EQ(animator->runtimeAnimatorController(), controller);
    // No update comes before this check: setting a controller enters the default state at once,
    // whereas Play would wait.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(animator->GetInteger("Count"), 7);
    animator->SetInteger("Count", 1);
    Run(0.5f);
    // Rebind does the same reset without changing the controller: Count goes from 1 back to 7 and
    // the time returns to 0.
    animator->Rebind();
    EXPECT_EQ(animator->GetInteger("Count"), 7);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTests, AnOwnedOverrideMadePerPlayCrossFadesBetweenItsTwoStates) {
    // The two-state pattern of a clip controller: State1 holds the outgoing clip, State2 the incoming one.
    auto* base = Resources::Add("controller1", std::make_unique<AnimatorController>());
    base->AddState("State1", Clip("State1", 1.0f));
    base->AddState("State2", Clip("State2", 1.0f));
    AnimationClip* walk = Clip("walk", 2.0f);
    AnimationClip* shoot = Clip("shoot", 0.5f, WrapMode::Once);
    Animator* animator = Make(nullptr);

    auto first = std::make_unique<AnimatorOverrideController>(base);
    (*first)["State1"] = walk;
    (*first)["State2"] = walk;
    // Moving the override in makes the animator its owner, so the next controller set below must
    // free it.
    animator->SetRuntimeAnimatorController(std::move(first));
    animator->Play("State2", 0, 0.0f);
    Run(0.5f);

    auto second = std::make_unique<AnimatorOverrideController>(base);
    // Ref watches the object without keeping it alive and turns false when the object is
    // destroyed. It has to be taken now, while the animator still holds the first override.
    Ref<RuntimeAnimatorController> old(animator->runtimeAnimatorController());
    (*second)["State1"] = walk;
    (*second)["State2"] = shoot;
    animator->SetRuntimeAnimatorController(std::move(second));
    EXPECT_FALSE(old) << "the replaced override is freed";
    // A new controller starts over in its default state, so the outgoing clip is put back where it
    // was: walk had run 0.5 s of 2 s, which is 0.25.
    animator->Play("State1", 0, 0.25f);
    // The Play is applied before the fade is requested, so that the fade starts from walk at 0.25
    // and its duration is measured against walk's length.
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->CrossFade("State2", 0.25f, 0, 0.0f); // a quarter of walk's 2 s
    Run(0.25f);
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    // The fade lasts 0.5 s, so after 0.25 s both clips are at half weight.
    EXPECT_FLOAT_EQ(WeightOf(clips, "walk"), 0.5f);
    EXPECT_FLOAT_EQ(WeightOf(clips, "shoot"), 0.5f);
    Run(0.25f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("State2"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    Run(1.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f)
        << "a Once clip holds at its end";
}

TEST_F(AnimatorTests, DestroyedControllerLeavesTheAnimatorIdle) {
    auto owned = std::make_unique<AnimatorController>();
    owned->AddState("Idle", Clip("idle", 1.0f));
    // Attached through a raw pointer, so the test keeps ownership and can free the controller in
    // the middle of playback.
    Animator* animator = Make(owned.get());
    Run(0.25f);
    // From here on the animator must behave as if no controller were set: no layers, empty clip
    // info and a state info that matches no name.
    owned.reset();
    Run(0.25f);
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Nothing is checked after these two calls; they just have to return without a controller to
    // work on.
    animator->Play("Idle");
    animator->SetFloat("x", 1);
}

TEST_F(AnimatorTests, UpdateModesChooseTheClock) {
    struct Case {
        AnimatorUpdateMode mode;
        float expected;
    };
    const Case cases[] = {{AnimatorUpdateMode::Normal, 0.5f},
                          {AnimatorUpdateMode::UnscaledTime, 1.0f},
                          {AnimatorUpdateMode::AnimatePhysics, 0.5f}};
    // 50 frames of 0.02 s are 1 s of unscaled time and 0.5 s at this scale, so the expected values
    // tell the clocks apart.
    Time::SetTimeScale(0.5f);
    int i = 0;
    for (const Case& c : cases) {
        auto* controller = Resources::Add("m" + std::to_string(i), std::make_unique<AnimatorController>());
        controller->AddState("S", Clip("long" + std::to_string(i++), 100.0f));
        Animator* animator = Make(controller);
        animator->SetUpdateMode(c.mode);
        Frames(50, 0.02f);
        // The clip is 100 s long, so it cannot reach its end here, and multiplying by 100 turns
        // normalized time back into seconds. The tolerance is slightly more than one 0.02 s frame.
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime * 100.0f, c.expected, 0.021f)
            << static_cast<int>(c.mode);
    }
}

TEST_F(AnimatorTests, DisabledAnimatorStandsStillButUpdatesWhenAsked) {
    Animator* animator = Make(Locomotion());
    animator->SetEnabled(false);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Disabling stops the frame-driven updates, not a direct call: 0.5 s over Idle's 2 s gives
    // 0.25.
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->SetEnabled(true);
    // Speed 0 holds an enabled animator in place in the same way, so the 0.25 remains.
    animator->SetSpeed(0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTests, InverseKinematicsPassCallsBehavioursPerFlaggedLayerWithReadableGoals) {
    auto* controller = Locomotion();
    controller->AddLayer("Hands").iKPass = true;
    // The state has no clip: the callback depends on the layer's flag and not on what plays there.
    // The layer index is passed on, so two frames record 1 and 1, with no call for layer 0.
    controller->AddState("Hold", nullptr, 1);
    Animator* animator = Make(controller);
    auto* hands = animator->gameObject()->AddComponent<HandPose>();
    Frames(2, kFrame);
    EXPECT_EQ(hands->layers, (std::vector<int>{1, 1}));
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
    EXPECT_EQ(animator->GetIKRotation(AvatarIKGoal::LeftHand), Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);

    hands->pinHand = false; // goals must be set in every pass
    // Goal weights are cleared for each pass, so the hand pinned in the last frame is back at 0
    // when the behaviour does not set it again.
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);

    hands->SetEnabled(false);
    Frames(1, kFrame);
    // Two passes from the first run and one from the second; a disabled behaviour gets no further
    // call.
    EXPECT_EQ(hands->layers.size(), 3u);
}

TEST_F(AnimatorTests, NoInverseKinematicsPassWithoutAFlaggedLayer) {
    Animator* animator = Make(Locomotion());
    auto* hands = animator->gameObject()->AddComponent<HandPose>();
    // Weights are limited to the range 0 to 1, so 3 reads back as 1. With no pass to clear the
    // goals, the value also survives the two frames below.
    animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, 3.0f);
    animator->SetLookAtWeight(0.5f);
    animator->SetLookAtPosition({0, 1, 5});
    Frames(2, kFrame);
    EXPECT_TRUE(hands->layers.empty());
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 1.0f) << "limited to 1";
    EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.5f);
    EXPECT_EQ(animator->lookAtPosition(), Vector3(0, 1, 5));
}

TEST_F(AnimatorTests, LayersAreFoundByNameAndWeightedAndStatesByHash) {
    auto* controller = Locomotion();
    AnimatorControllerLayer& upper = controller->AddLayer("Upper");
    upper.defaultWeight = 0.25f;
    // The last argument is the layer index, so Aim exists in layer 1 and nowhere else.
    controller->AddState("Aim", Clip("aim", 1.0f), 1);
    Animator* animator = Make(controller);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f);
    animator->SetLayerWeight(1, 2.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Run")));
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Upper.Aim")));
    // HasState looks in the given layer alone, and a layer that does not exist gives false.
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Aim")));
    EXPECT_FALSE(animator->HasState(5, Animator::StringToHash("Aim")));
    animator->Play("Aim"); // layer -1: the first layer that has it
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Upper.Aim"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A layer out of range gives a state info that matches no name.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(7).IsName("Idle"));
}

TEST_F(AnimatorTests, StringToHashIsTheCrc32OfTheName) {
    // 0xCBF43926 is the standard CRC-32 check value for these nine digits. It is too large for a
    // positive int, so the cast turns it into the negative number with the same bits.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
}

// Constant curves make the angle depend on the weights alone: halfway through the fade it is 0.5 *
// 40 + 0.5 * 20 = 30.
TEST_F(AnimatorTests, PlayingStatesPoseTheModelAcrossACrossFade) {
    auto* controller = Resources::Add("pose", std::make_unique<AnimatorController>());
    AnimationClip* up = Clip("up", 1.0f);
    up->SetCurve("Head", "localEulerAngles.x", AnimationCurve::Constant(0, 1, 40.0f));
    AnimationClip* down = Clip("down", 1.0f);
    down->SetCurve("Head", "localEulerAngles.x", AnimationCurve::Constant(0, 1, 20.0f));
    controller->AddState("Up", up);
    controller->AddState("Down", down);
    Animator* animator = Make(controller);
    // The curve's path starts at the animator's own transform, so the child needs exactly this
    // name and this parent. It may be created after the controller is set, as long as it exists
    // when the frame runs.
    auto* head = GameObject::Create("Head", animator->transform());
    Frames(1, kFrame);
    EXPECT_NEAR(head->transform()->localEulerAngles().x, 40.0f, 1e-3f);
    animator->CrossFadeInFixedTime("Down", 0.5f);
    Run(0.25f);
    EXPECT_NEAR(head->transform()->localEulerAngles().x, 30.0f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(head->transform()->localEulerAngles().x, 20.0f, 1e-3f);
}

TEST_F(AnimatorTests, UpdateFromInsideItsOwnPassIsRefused) {
    class Reenter : public Behaviour {
    public:
        // If this call were carried out, it would add a whole second and start another pass, which
        // would call back in here without end.
        void OnAnimatorIK(int) override { GetComponent<Animator>()->Update(1.0f); }
    };
    auto* controller = Locomotion();
    controller->AddLayer("IK").iKPass = true;
    Animator* animator = Make(controller);
    animator->gameObject()->AddComponent<Reenter>();
    Frames(3, kFrame);
    // Just the three frame steps count, over Idle's 2 s. Each frame's pass makes one refused call,
    // and the three share a single warning.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3 * kFrame / 2.0f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "during its own update"), 1);
}
