/*
 * Drives coroutines through a stepped frame clock and checks when they resume, what stops them and
 * what their handles report. The routines of Steps append words to log as they get past their
 * waits, so the log shows how far each one came. They are started either with StartCoroutine on a
 * component or through RoutineRunner, which also takes plain callbacks. Simulated time passes in
 * Frames and Seconds, so a test must run enough of it before it looks at the log or a handle.
 */
#include "engine/core/Behaviour.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Steps : Behaviour {
    std::vector<std::string> log;
    Routine Scaled(float seconds) {
        log.push_back("begin");
        co_await Wait(seconds);
        log.push_back("scaled");
    }
    Routine Real(float seconds) {
        co_await WaitRealtime(seconds);
        log.push_back("real");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            log.push_back("frame");
        }
    }
    Routine Child() {
        co_await Wait(0.1f);
        log.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
};

using Routines = hunt::test::EngineFixture;

} // namespace

TEST_F(Routines, FirstStepRunsAtStartAndWaitsResumeInLaterFrames) {
    auto* s = GameObject::Create("a")->AddComponent<Steps>();
    // Even a zero wait suspends, so the handle still counts as running here although the first
    // step has already logged "begin".
    auto h = s->StartCoroutine(s->Scaled(0.0f));
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(s->log.back(), "scaled") << "a zero wait lasts one frame";
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, ScaledWaitsStallAtTimeScaleZeroWhileRealtimeWaitsComplete) {
    auto* s = GameObject::Create("a")->AddComponent<Steps>();
    Time::SetTimeScale(0.0f);
    s->StartCoroutine(s->Scaled(0.5f));
    s->StartCoroutine(s->Real(0.5f));
    // The scaled wait gains 2.0 * 0 = 0 seconds here and keeps its full 0.5, which the 0.55
    // seconds after the scale returns to 1 then cover.
    Seconds(2.0f);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "scaled"), 0);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "real"), 1);
    Time::SetTimeScale(1.0f);
    Seconds(0.55f);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "scaled"), 1);
}

TEST_F(Routines, WaitsResumeInTheFrameTheirTimeIsReached) {
    auto* s = GameObject::Create("a")->AddComponent<Steps>();
    s->StartCoroutine(s->Scaled(1.0f));
    // Sixty default frames make up the one second wait. After 59 the log holds just "begin", and
    // the 60th must resume the routine itself, not the frame after it.
    Frames(59);
    EXPECT_EQ(s->log.size(), 1u);
    Frames(1);
    EXPECT_EQ(s->log.back(), "scaled");
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto* s = GameObject::Create("a")->AddComponent<Steps>();
    s->StartCoroutine(s->Parent());
    Seconds(0.2f);
    EXPECT_EQ(s->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Routines, StopWhenTheObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
    auto* go = GameObject::Create("a");
    auto* s = go->AddComponent<Steps>();
    // Ten iterations leave six to go after the four counted frames, so a count that stays at 4
    // means stopped, not finished.
    s->StartCoroutine(s->Frames(10));
    Frames(2);
    s->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "frame"), 4);
    // No frame runs between off and on: deactivation alone must end the routine, and activation
    // must not revive it.
    go->SetActive(false);
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "frame"), 4);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    auto* go = GameObject::Create("a");
    auto* s = go->AddComponent<Steps>();
    go->SetActive(false);
    auto h = s->StartCoroutine(s->Frames(1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_GE(log_.Count(LogLevel::Warning, "inactive"), 1);
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    auto* s = GameObject::Create("a")->AddComponent<Steps>();
    auto h = s->StartCoroutine(s->Throws());
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log_.Count(LogLevel::Error, "routine broke"), 1);
}

TEST_F(Routines, MemberRoutineNeverResumesIntoADestroyedComponent) {
    auto* go = GameObject::Create("a");
    auto* s = go->AddComponent<Steps>();
    // The routine writes to the component's log through this, so resuming after the destruction
    // would touch a dead object. Five iterations outlast the 1 + 3 frames run here, so the handle
    // can't have ended normally.
    auto h = RoutineRunner::Run(s->Frames(5)); // runner routine, not owned by the object
    Frames(1);
    Object::Destroy(go);
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, WaitUntilAndFixedStepAndEndOfFrame) {
    bool flag = false;
    std::vector<std::string> order;
    // A local struct can't use the function's local variables, so pointers carry them in. Set them
    // before StartCoroutine, because a routine's first step runs at once.
    struct Waiter : Behaviour {
        bool* flag;
        std::vector<std::string>* order;
        Routine Until() {
            co_await WaitUntil([this] { return *flag; });
            order->push_back("until");
        }
        Routine Fixed() {
            co_await WaitFixed();
            order->push_back(Time::inFixedTimeStep() ? "fixed" : "fixed-outside");
        }
        Routine End() {
            co_await EndOfFrame();
            order->push_back("end");
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->flag = &flag;
    w->order = &order;
    w->StartCoroutine(w->Until());
    w->StartCoroutine(w->Fixed());
    w->StartCoroutine(w->End());
    // At 0.025 seconds the frame is longer than the 0.02 second fixed step, so a fixed step falls
    // inside it.
    Frames(1, 0.025f);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "end"}));
    flag = true;
    Frames(1);
    EXPECT_EQ(order.back(), "until");
}

TEST_F(Routines, RunnerPausesResumesKillsByHandleAndTag) {
    int calls = 0;
    auto a = RoutineRunner::CallPeriodically(0.1f, [&] { ++calls; }, Segment::Update, nullptr, "loops");
    // Calls fall due at 0.1, 0.2 and 0.3 seconds.
    Seconds(0.35f);
    EXPECT_EQ(calls, 3);
    RoutineRunner::Pause(a);
    Seconds(0.5f);
    EXPECT_EQ(calls, 3);
    RoutineRunner::Resume(a);
    Seconds(0.05f);
    EXPECT_GE(calls, 4);
    EXPECT_EQ(RoutineRunner::Kill("loops"), 1);
    Seconds(0.5f);
    int after = calls;
    Seconds(0.5f);
    EXPECT_EQ(calls, after);
    RoutineRunner::Kill(a); // a finished handle is a no-op
    RoutineRunner::Pause(RoutineHandle{});
}

TEST_F(Routines, RunnerKillAllAndCancelWithObject) {
    int delayed = 0;
    auto* go = GameObject::Create("owner");
    RoutineRunner::CallDelayed(0.2f, [&] { ++delayed; }, Segment::Update, go);
    RoutineRunner::CallDelayed(0.2f, [&] { ++delayed; }, Segment::Update, go);
    go->SetActive(false);
    Seconds(0.3f);
    EXPECT_EQ(delayed, 0) << "cancelled with its inactive object";
    RoutineRunner::CallDelayed(0.2f, [&] { ++delayed; });
    RoutineRunner::CallDelayed(0.2f, [&] { ++delayed; }, Segment::RealtimeUpdate);
    // The cancelled calls no longer count, which leaves the two just added.
    EXPECT_EQ(RoutineRunner::count(), 2);
    RoutineRunner::KillAll();
    Seconds(0.3f);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(RoutineRunner::count(), 0);
}

TEST_F(Routines, RunnerRealtimeSegmentIgnoresTheTimeScale) {
    int scaled = 0;
    int real = 0;
    Time::SetTimeScale(0.02f);
    RoutineRunner::CallDelayed(1.0f, [&] { ++scaled; });
    RoutineRunner::CallDelayed(1.0f, [&] { ++real; }, Segment::RealtimeUpdate);
    // In scaled time this is 1.1 * 0.02 = 0.022 seconds, far short of the delay.
    Seconds(1.1f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
}
