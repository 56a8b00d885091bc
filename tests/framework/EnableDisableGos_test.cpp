/*
 * Tests components that switch objects on or off, or run lists of events, at a chosen moment such
 * as creation, the first frame, a click or a call from script. Where the moment is creation
 * itself, the objects are made inside a registered scene build, since fields assigned in the test
 * body after AddComponent would come too late. The other cases build their objects directly and
 * then run frames or simulated seconds. Time scale and the debug flag are shared by the whole
 * engine, so the tests that change them set them back.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/DebugBuildOnly.h"
#include "framework/EnableDisableGos.h"
#include "framework/EventStack.h"
#include "framework/RandomActivation.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

class ActionComponentsTest : public hunt::test::EngineFixture {
protected:
    // An action component on its own object that switches `target` off, set up inside a scene build
    // so that its creation moment sees its fields.
    EnableDisableGos* Switcher(EnumActionStages stage, GameObject*& target, bool delayed = false,
                               bool ignoreTimeScale = false) {
        EnableDisableGos* made = nullptr;
        // `target` refers to the caller's variable, and copying its address into the lambda lets
        // the scene build fill that variable in.
        GameObject** out = &target;
        // The build writes to `made` and `*out` by address, so it has to run before this function
        // returns. The load and the frames below see to that, and each call registers index 50
        // afresh with its own addresses.
        engine::SceneManager::RegisterBuildScene(50, "Actions",
                                                 [&made, out, stage, delayed, ignoreTimeScale] {
                                                     *out = GameObject::Create("Target");
                                                     GameObject* go = GameObject::Create("Switcher");
                                                     // The button is added first, so the component finds
                                                     // it on its own object when the stage is OnClick.
                                                     go->AddComponent<engine::Button>();
                                                     made = go->AddComponent<EnableDisableGos>();
                                                     made->enmActionStage = stage;
                                                     made->sttEnableDisableGos = {{*out, false}};
                                                     made->isActionDelayed = delayed;
                                                     // Set in every case but without effect unless
                                                     // isActionDelayed is on: the undelayed stages are
                                                     // expected to have fired within two frames, far less
                                                     // than a second.
                                                     made->actionDelay = 1.0f;
                                                     made->ignoreTimeScale = ignoreTimeScale;
                                                 });
        engine::SceneManager::LoadScene(50);
        Frames(2); // the load, then the first frame
        return made;
    }
};

TEST_F(ActionComponentsTest, EachStageFiresAtItsMoment) {
    struct Case {
        EnumActionStages stage;
        bool afterLoad;    // the target is off once the scene has started
        bool afterDisable; // ... once the component was disabled
    };
    // The first three stages have fired by the end of the load, and nothing switches the target
    // back on, so it stays off after the disable. WhenDisabled leaves it on until
    // SetEnabled(false), and the last three react to neither.
    const Case cases[] = {
        {EnumActionStages::AtCreation, true, true},   {EnumActionStages::WhenEnabled, true, true},
        {EnumActionStages::AtFirstFrame, true, true}, {EnumActionStages::WhenDisabled, false, true},
        {EnumActionStages::OnClick, false, false},    {EnumActionStages::CalledViaScript, false, false},
        {EnumActionStages::None, false, false},
    };
    for (const Case& c : cases) {
        GameObject* target = nullptr;
        EnableDisableGos* action = Switcher(c.stage, target);
        // The action switches its target off, so an inactive target means that the stage has
        // fired.
        EXPECT_EQ(!target->activeSelf(), c.afterLoad) << static_cast<int>(c.stage);
        action->SetEnabled(false);
        EXPECT_EQ(!target->activeSelf(), c.afterDisable) << static_cast<int>(c.stage);
    }
}

TEST_F(ActionComponentsTest, ClickAndScriptStagesFireOnlyByTheirOwnWay) {
    GameObject* target = nullptr;
    EnableDisableGos* onClick = Switcher(EnumActionStages::OnClick, target);
    int events = 0;
    onClick->ultEvents.AddListener([&events] { ++events; });
    onClick->FncPerformAction();
    EXPECT_TRUE(target->activeSelf()) << "not called via script";
    onClick->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(target->activeSelf());
    // One event for two attempts: the refused script call must not run the event list either, and
    // the click runs it once.
    EXPECT_EQ(events, 1);

    // This loads the scene again and points `target` at a newly made object that is on, so the
    // final check does not see the one the click switched off.
    EnableDisableGos* scripted = Switcher(EnumActionStages::CalledViaScript, target);
    scripted->FncPerformAction();
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(ActionComponentsTest, ADelayedActionWaitsInRealOrGameTime) {
    struct Case {
        bool ignoreTimeScale;
        bool firedWhilePaused;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        GameObject* target = nullptr;
        Switcher(EnumActionStages::AtFirstFrame, target, true, c.ignoreTimeScale);
        // The first frame has already run inside Switcher, so the one-second wait is under way
        // when time stops. In the next 1.2 s a wait in real time ends, while one in game time
        // makes no progress.
        engine::Time::SetTimeScale(0.0f);
        Seconds(1.2f);
        EXPECT_EQ(!target->activeSelf(), c.firedWhilePaused) << c.ignoreTimeScale;
        // Lets the game-time wait finish in the second 1.2 s, and also gives the next case a
        // normal time scale to start from.
        engine::Time::SetTimeScale(1.0f);
        Seconds(1.2f);
        EXPECT_FALSE(target->activeSelf());
    }
}

TEST_F(ActionComponentsTest, TheEventListRunsAfterAFailingSwitchToo) {
    GameObject* target = GameObject::Create("Target");
    auto* action = GameObject::Create("Action")->AddComponent<EnableDisableGos>();
    action->enmActionStage = EnumActionStages::CalledViaScript;
    // The empty entry comes first on purpose: the target can go off only if the loop carries on
    // past it.
    action->sttEnableDisableGos = {{nullptr, true}, {target, false}};
    action->FncPerformAction();
    EXPECT_FALSE(target->activeSelf()) << "an empty entry is skipped";
    target->SetActive(false);
    action->sttEnableDisableGos = {{target, true}};
    // Calls the switching step directly, without going through FncPerformAction and its check of
    // the stage.
    action->EnableDisable();
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(ActionComponentsTest, RandomActivationLeavesExactlyOneChildOn) {
    GameObject* parent = GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) {
        GameObject::Create("Child", parent->transform());
    }
    auto* random = parent->AddComponent<RandomActivation>();
    random->controlChildren = true;
    random->enmActionStage = EnumActionStages::CalledViaScript;
    // The children are gathered by the end of the first frame, so gosCount is read only after it.
    Frames(1);
    EXPECT_EQ(random->gosCount, 3);
    // The pick is random, so one round could pass by luck. Ten rounds also cover going from one
    // chosen child to another, where the earlier one has to be switched off.
    for (int round = 0; round < 10; ++round) {
        random->FncPerformAction();
        int on = 0;
        for (int i = 0; i < 3; ++i) {
            on += parent->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(on, 1);
    }
}

TEST_F(ActionComponentsTest, RandomActivationAtCreationPicksTheFirstObject) {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    engine::SceneManager::RegisterBuildScene(51, "Random", [&first, &second] {
        first = GameObject::Create("First");
        second = GameObject::Create("Second");
        auto* random = GameObject::Create("Random")->AddComponent<RandomActivation>();
        // No random pick is expected at this stage: the first entry stays on and the second goes
        // off, so the order of this list decides the result.
        random->gos = {first, second};
        random->enmActionStage = EnumActionStages::AtCreation;
    });
    engine::SceneManager::LoadScene(51);
    Frames(1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(ActionComponentsTest, AnEventStackPlaysItsEntriesOneAfterTheOther) {
    auto* stack = GameObject::Create("Stack")->AddComponent<EventStack>();
    stack->isDebuggable = true;
    std::vector<std::pair<std::string, float>> calls;
    // Sized once before the loop, so the reference `e` taken in each pass stays valid while its
    // listeners are added.
    stack->stackedEvents.resize(2);
    const float delays[] = {1.0f, 0.0f};
    const float lives[] = {2.0f, 3.0f};
    for (int i = 0; i < 2; ++i) {
        StackedEvent& e = stack->stackedEvents[static_cast<std::size_t>(i)];
        e.Delay = delays[i];
        e.LifeTime = lives[i];
        // `i` is copied because the listener runs long after the loop has moved on, while `calls`
        // is shared by reference and outlives the run.
        e.StartCallEvents.AddListener([&calls, i] {
            calls.push_back({"start " + std::to_string(i), engine::Time::time()});
        });
        e.EndCallEvents.AddListener([&calls, i] {
            calls.push_back({"end " + std::to_string(i), engine::Time::time()});
        });
    }
    const float start = engine::Time::time();
    Seconds(7.0f);
    // Each delay counts from the end of the entry before. Entry 0 starts at 1 and lives 2 s,
    // ending at 3; entry 1 has no delay, starts at 3 and ends at 6, inside the 7 s that were run.
    const std::pair<const char*, float> expected[] = {
        {"start 0", 1.0f}, {"end 0", 3.0f}, {"start 1", 3.0f}, {"end 1", 6.0f}};
    // Stops the test on a wrong count, since the loop below reads four elements.
    ASSERT_EQ(calls.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].first, expected[i].first);
        // Events fall on frame boundaries, so their times are compared with a small tolerance.
        EXPECT_NEAR(calls[i].second - start, expected[i].second, 0.05f) << expected[i].first;
    }
    EXPECT_TRUE(log_.Contains("InitiateEvent() 1"));
}

TEST_F(ActionComponentsTest, DebugBuildOnlyHidesItsObjectOutsideDebugBuilds) {
    const bool debug = engine::Log::isDebugBuild();
    struct Case {
        bool debugBuild;
        bool hideOnStart;
        bool active;
        int events;
    };
    // A debug build runs the list twice even when the object then hides itself; outside one the
    // object goes off and the list does not run at all.
    const Case cases[] = {{false, false, false, 0}, {true, false, true, 2}, {true, true, false, 2}};
    for (const Case& c : cases) {
        engine::Log::SetDebugBuild(c.debugBuild);
        GameObject* go = GameObject::Create("Debug");
        // Kept inactive until the field and the listener are in place. On an active object the
        // enable step would come before the listener was added, and the count would miss that run.
        go->SetActive(false);
        auto* only = go->AddComponent<DebugBuildOnly>();
        only->isHideOnStart = c.hideOnStart;
        int events = 0;
        only->eventStack.AddListener([&events] { ++events; });
        go->SetActive(true);
        Frames(1);
        EXPECT_EQ(go->activeSelf(), c.active) << c.debugBuild << c.hideOnStart;
        EXPECT_EQ(events, c.events) << "enable and first frame both run the list in a debug build";
        // The call works in both directions: in the third case the object was hidden at its start
        // and has to come back on, because the build is a debug one.
        only->HideButtonIfNotDebugBuild();
        EXPECT_EQ(go->activeSelf(), c.debugBuild);
    }
    engine::Log::SetDebugBuild(debug);
}

} // namespace
