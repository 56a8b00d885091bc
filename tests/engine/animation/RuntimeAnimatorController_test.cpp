/*
 * Feeds animator controllers written as JSON through Resources, then checks both the loaded data
 * and the way an Animator plays it. The fixture registers two clips, each test adds its own
 * controller JSON and loads it by name, and clip names inside that JSON resolve against the
 * registered ones. The playback tests hand the controller to an Animator, change parameters and
 * step frames, because state changes show up only once frames have run. Load problems end up in
 * the inherited log_, which the tests read back.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class ControllerTests : public hunt::test::EngineFixture {
protected:
    // The clips are registered while the fixture is built, after its EngineFixture base and before
    // the test body, so a test can load a controller at once. Their lengths differ, so timing
    // taken from the wrong clip would show.
    ControllerTests() {
        Resources::AddJson("deer_idle", {{"length", 2.0}, {"wrapMode", "Loop"}});
        Resources::AddJson("deer_walk", {{"length", 1.0}, {"wrapMode", "Loop"}});
    }
    // Idle is the default state but is listed second, so a loader that ignored "defaultState"
    // would give index 0 instead of 1. ForwardSpeed starts at 0.25, between the Less threshold 0.1
    // and the Greater threshold 0.5, so neither speed transition fires until a test changes it.
    static nlohmann::json DeerController() {
        return nlohmann::json::parse(R"({
          "parameters": [ { "name": "ForwardSpeed", "type": "Float", "defaultFloat": 0.25 },
                          { "name": "Lives", "type": "Int", "defaultInt": 3 },
                          { "name": "Calm", "type": "Bool", "defaultBool": true },
                          { "name": "Startle", "type": "Trigger" } ],
          "layers": [ { "name": "Base Layer", "defaultState": "Idle",
                        "states": [
                          { "name": "Walk", "clip": "deer_walk", "speed": 1.5,
                            "transitions": [ { "destination": "Idle", "duration": 0,
                              "conditions": [ { "parameter": "ForwardSpeed", "mode": "Less", "threshold": 0.1 } ] } ] },
                          { "name": "Idle", "clip": "deer_idle",
                            "transitions": [ { "destination": "Walk", "duration": 0.25, "hasFixedDuration": false,
                              "offset": 0.5,
                              "conditions": [ { "parameter": "ForwardSpeed", "mode": "Greater", "threshold": 0.5 } ] } ] } ],
                        "anyStateTransitions": [ { "destination": "Idle", "duration": 0,
                          "conditions": [ { "parameter": "Startle", "mode": "If" } ] } ] },
                      { "name": "Head", "defaultWeight": 0.5, "iKPass": true, "states": [ { "name": "Look" } ] } ]
        })");
    }
};

} // namespace

TEST_F(ControllerTests, LoadsLayersStatesParametersAndTransitionsFromJson) {
    Resources::AddJson("deer", DeerController());
    auto* controller = Resources::Load<AnimatorController>("deer");
    ASSERT_NE(controller, nullptr);
    // Asking by the base type must return the same cached object, not a second controller.
    EXPECT_EQ(Resources::Load<RuntimeAnimatorController>("deer"), controller);

    ASSERT_EQ(controller->parameters().size(), 4u);
    EXPECT_EQ(controller->parameters()[0].type, AnimatorControllerParameterType::Float);
    EXPECT_FLOAT_EQ(controller->parameters()[0].defaultFloat, 0.25f);
    EXPECT_EQ(controller->parameters()[3].type, AnimatorControllerParameterType::Trigger);

    ASSERT_EQ(controller->layers().size(), 2u);
    const AnimatorControllerLayer& base = controller->layers()[0];
    EXPECT_EQ(base.defaultStateIndex(), 1);
    ASSERT_EQ(base.states.size(), 2u);
    EXPECT_EQ(base.states[0].clip->name(), "deer_walk");
    EXPECT_FLOAT_EQ(base.states[0].speed, 1.5f);
    const AnimatorStateTransition& toWalk = base.states[1].transitions.at(0);
    EXPECT_EQ(toWalk.destination, "Walk");
    EXPECT_FALSE(toWalk.hasFixedDuration);
    EXPECT_FLOAT_EQ(toWalk.offset, 0.5f);
    EXPECT_EQ(toWalk.conditions.at(0).mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_TRUE(controller->layers()[1].iKPass);
    EXPECT_EQ(controller->layers()[1].states[0].clip.get(), nullptr);
    // Three states give two clips, because Look has none.
    EXPECT_EQ(controller->animationClips().size(), 2u);
    // Head has no default state and Look has no clip; both are valid input and must not be logged
    // as errors.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(ControllerTests, AnAnimalDrivenByItsSpeedParameterWalksAndStops) {
    Resources::AddJson("deer", DeerController());
    auto* animator = GameObject::Create("Deer")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Resources::Load<AnimatorController>("deer"));
    // No frame has run yet: assigning the controller is enough to fill parameters and layer
    // weights with the JSON defaults.
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    EXPECT_TRUE(animator->GetBool("Calm"));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    Frames(4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    const int forwardSpeed = Animator::StringToHash("ForwardSpeed");
    animator->SetFloat(forwardSpeed, 1.0f);
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    // The state being entered starts at the transition's offset, halfway through Walk, and has not
    // advanced in the frame that begins the blend.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    // With hasFixedDuration false, the duration 0.25 is a share of the state being left, not
    // seconds: 0.25 * 2.0 = 0.5 s. The frames must cover that before Walk counts as the current
    // state.
    Frames(31); // a quarter of Idle's 2 s
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));

    animator->SetFloat(forwardSpeed, 0.0f);
    // The way back has duration 0, so one frame completes it without a blend.
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // The speed goes up before Play, since at 0.0 the Less 0.1 condition would send Walk back to
    // Idle. It also leaves the trigger as the only way to Idle in the step after.
    animator->SetFloat(forwardSpeed, 1.0f);
    animator->Play("Walk");
    Frames(1);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    animator->SetTrigger("Startle");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Taking the any-state transition uses up the trigger, so it reads as false again.
    EXPECT_FALSE(animator->GetBool("Startle"));
}

TEST_F(ControllerTests, BadReferencesAreLoggedAndTheRestStillPlays) {
    Resources::AddJson("broken", nlohmann::json::parse(R"({
      "parameters": [ { "name": "Speed", "type": "Float" }, { "name": "Dead", "type": "Sideways" } ],
      "layers": [ { "name": "Base Layer", "defaultState": "Nowhere",
                    "states": [ { "name": "A", "clip": "no_such_clip",
                                  "transitions": [ { "destination": "Z",
                                                     "conditions": [ { "parameter": "Speed", "mode": "If" } ] },
                                                   { "destination": "B",
                                                     "conditions": [ { "parameter": "Missing", "mode": "If" } ] },
                                                   { "destination": "B" } ] },
                                { "name": "B", "speed": "fast" } ] } ]
    })"));
    // A's first transition carries two faults, an unknown destination and an If test on a Float.
    // The second names an unknown parameter, and the third has neither a condition nor an exit
    // time.
    auto* controller = Resources::Load<AnimatorController>("broken");
    ASSERT_NE(controller, nullptr);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "Sideways"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "no_such_clip"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "'Nowhere'"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "'Z'"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "'Speed' cannot be tested"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "'Missing'"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "needs an exit time"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "speed"), 1);

    auto* animator = GameObject::Create("Thing")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // Enough frames for a wrongly kept transition to B to fire and show itself below.
    Frames(30);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("A"))
        << "a missing default state falls back to the first; no transition can fire";
    EXPECT_FLOAT_EQ(info.length, 1.0f) << "a state without a clip lasts a second";
}

TEST_F(ControllerTests, ClipsOfAStateArePlayedThroughTheLoadedAssets) {
    Resources::AddJson("deer", DeerController());
    auto* controller = Resources::Load<AnimatorController>("deer");
    // State 0 of the base layer is Walk. Comparing pointers proves that the controller hands out
    // the shared clip, not a copy; indices outside the lists, such as 9 or -1, give null.
    EXPECT_EQ(controller->StateClip(0, 0), Resources::Load<AnimationClip>("deer_walk"));
    EXPECT_EQ(controller->StateClip(0, 9), nullptr);
    EXPECT_EQ(controller->StateClip(-1, 0), nullptr);
}
