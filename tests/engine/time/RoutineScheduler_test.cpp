#include "engine/core/Behaviour.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Routines that note each step as "name@frame" in one shared log.
struct Notes : Behaviour {
    std::vector<std::string> log;
    bool flag = false;

    void Note(const std::string& name) { log.push_back(name + "@" + std::to_string(Time::frameCount())); }

    Routine AfterSeconds(std::string name, float seconds) {
        co_await Wait(seconds);
        Note(name);
    }
    Routine AfterRealSeconds(std::string name, float seconds) {
        co_await WaitRealtime(seconds);
        Note(name);
    }
    Routine EveryFrame(std::string name, int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            Note(name);
        }
    }
    Routine UntilTime(std::string name, float time) {
        co_await WaitUntil([time] { return Time::time() + 1e-4f >= time; });
        Note(name);
    }
    // Switches between a timed wait and a frame wait at every step.
    Routine Alternating(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (i % 2 == 0) {
                co_await Wait(0.0f);
            } else {
                co_await NextFrame();
            }
            Note(name);
        }
    }
    // Picks its next kind of wait at random at every step, and ends after `steps` steps.
    Routine Wandering(std::string name, unsigned seed, int steps) {
        for (int i = 0; i < steps; ++i) {
            seed = seed * 1664525u + 1013904223u;
            switch ((seed >> 16) % 4) {
            case 0:
                co_await NextFrame();
                break;
            case 1:
                co_await Wait(0.0f);
                break;
            case 2:
                co_await WaitRealtime(0.0f);
                break;
            default:
                co_await WaitUntil([] { return true; });
                break;
            }
            Note(name);
        }
    }
    Routine RaiseFlagNextFrame() {
        co_await NextFrame();
        flag = true;
        Note("raise");
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        Note("seen");
    }
    Routine StartsAnother(int frames) {
        co_await NextFrame();
        StartCoroutine(EveryFrame("child", frames));
        for (int i = 0; i < frames; ++i) {
            Note("parent");
            co_await NextFrame();
        }
    }
};

// Routines that hold a token in their frame while they wait.
Routine Holder(std::shared_ptr<int> held, float seconds) {
    co_await Wait(seconds);
    ++*held;
}
Routine RealHolder(std::shared_ptr<int> held, float seconds) {
    co_await WaitRealtime(seconds);
    ++*held;
}

// Starts a routine on itself as it is destroyed; the routine notes into a log that outlives it.
struct StartsWhenDestroyed : Behaviour {
    std::vector<std::string>* log = nullptr;
    Routine Noting() {
        log->push_back("first step");
        while (true) {
            co_await NextFrame();
            log->push_back("later step");
        }
    }
    void OnDestroy() override { StartCoroutine(Noting()); }
};

// Waits until its target is gone, through a condition that holds a handle to it and a token.
struct Watcher : Behaviour {
    Ref<GameObject> target;
    std::shared_ptr<int> token;
    bool seen = false;
    bool afterwards = false;
    Routine WaitForTheTargetToGo() {
        {
            auto gone = [target = target, token = token] { return !target; };
            co_await WaitUntil(gone);
        }
        seen = true;
        co_await NextFrame();
        afterwards = true;
    }
    void Start() override {
        StartCoroutine(WaitForTheTargetToGo());
        token.reset();
    }
};

// A condition that holds something; such a condition is waited on by name only.
struct HoldingCondition {
    std::shared_ptr<int> held;
    bool operator()() const { return held != nullptr; }
};
static_assert(!detail::kConditionSafeInAwait<HoldingCondition>);
static_assert(detail::kConditionSafeInAwait<HoldingCondition&>);
static_assert(detail::kConditionSafeInAwait<const HoldingCondition&>);
static_assert(detail::kConditionSafeInAwait<decltype([] { return true; })>);

// The entries of `log` noted in `frame`, in order.
std::vector<std::string> InFrame(const std::vector<std::string>& log, int frame) {
    std::vector<std::string> out;
    std::string suffix = "@" + std::to_string(frame);
    for (const std::string& entry : log) {
        if (entry.size() > suffix.size() && entry.ends_with(suffix)) {
            out.push_back(entry.substr(0, entry.size() - suffix.size()));
        }
    }
    return out;
}

using RoutineScheduling = hunt::test::EngineFixture;

} // namespace

TEST_F(RoutineScheduling, RoutinesOfEveryKindOfWaitResumeInTheOrderTheyWereStarted) {
    auto* n = GameObject::Create("n")->AddComponent<Notes>();
    // Two batches with the kinds in opposite orders: the order is the start order, not the kind's.
    n->StartCoroutine(n->AfterRealSeconds("real", 0.1f));
    n->StartCoroutine(n->EveryFrame("frame", 10));
    n->StartCoroutine(n->AfterSeconds("seconds", 0.1f));
    n->StartCoroutine(n->UntilTime("until", 0.1f));
    n->StartCoroutine(n->UntilTime("until2", 0.1f));
    n->StartCoroutine(n->AfterSeconds("seconds2", 0.1f));
    n->StartCoroutine(n->EveryFrame("frame2", 10));
    n->StartCoroutine(n->AfterRealSeconds("real2", 0.1f));
    Frames(8, 0.02f);
    int due = Time::frameCount() - 8 + 5; // 0.1 s is reached in the fifth of these frames
    EXPECT_EQ(InFrame(n->log, due), (std::vector<std::string>{"real", "frame", "seconds", "until", "until2",
                                                              "seconds2", "frame2", "real2"}));
    EXPECT_EQ(InFrame(n->log, due - 1), (std::vector<std::string>{"frame", "frame2"}));
}

TEST_F(RoutineScheduling, ManyRoutinesWanderingBetweenKindsOfWaitStillResumeInStartOrder) {
    // Routines come back to their lists out of order and end at different times: every frame (the first
    // included, where waits already over resume), those that run do so in the order they were started.
    auto* n = GameObject::Create("n")->AddComponent<Notes>();
    constexpr int kRoutines = 40;
    for (int i = 0; i < kRoutines; ++i) {
        std::string name = (i < 10 ? "r0" : "r") + std::to_string(i);
        n->StartCoroutine(n->Wandering(name, static_cast<unsigned>(i * 7 + 1), 10 + i % 17));
    }
    int start = Time::frameCount();
    Frames(30);
    std::size_t steps = 0;
    for (int frame = start; frame <= start + 30; ++frame) {
        std::vector<std::string> ran = InFrame(n->log, frame);
        EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end())) << "frame " << frame - start;
        steps += ran.size();
    }
    std::size_t expected = 0;
    for (int i = 0; i < kRoutines; ++i) {
        expected += static_cast<std::size_t>(10 + i % 17);
    }
    EXPECT_EQ(steps, expected); // every step ran, none twice
}

TEST_F(RoutineScheduling, ARoutineChangingItsKindOfWaitKeepsItsPlace) {
    auto* n = GameObject::Create("n")->AddComponent<Notes>();
    n->StartCoroutine(n->Alternating("first", 8));
    n->StartCoroutine(n->EveryFrame("second", 8));
    n->StartCoroutine(n->Alternating("third", 8));
    int start = Time::frameCount();
    Frames(8);
    for (int frame = start + 1; frame <= start + 8; ++frame) {
        EXPECT_EQ(InFrame(n->log, frame), (std::vector<std::string>{"first", "second", "third"}))
            << "frame " << frame - start;
    }
}

TEST_F(RoutineScheduling, AWaitUntilSeesWhatTheRoutinesBeforeItDidInTheSameFrame) {
    struct Case {
        bool waiterFirst;
        int framesLater; // when the waiter resumes, counted from the frame the flag was raised
    };
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        auto* n = GameObject::Create("n")->AddComponent<Notes>();
        if (c.waiterFirst) {
            n->StartCoroutine(n->UntilFlag());
            n->StartCoroutine(n->RaiseFlagNextFrame());
        } else {
            n->StartCoroutine(n->RaiseFlagNextFrame());
            n->StartCoroutine(n->UntilFlag());
        }
        int start = Time::frameCount();
        Frames(3);
        EXPECT_EQ(InFrame(n->log, start + 1).front(), "raise");
        EXPECT_EQ(InFrame(n->log, start + 1 + c.framesLater).back(), "seen")
            << "waiter first: " << c.waiterFirst;
        EXPECT_EQ(n->log.size(), 2u);
    }
}

TEST_F(RoutineScheduling, ARoutineStartedByAnotherRunsItsNextStepsAfterItsStarter) {
    auto* n = GameObject::Create("n")->AddComponent<Notes>();
    n->StartCoroutine(n->StartsAnother(4));
    n->StartCoroutine(n->EveryFrame("other", 6));
    int start = Time::frameCount();
    Frames(4);
    EXPECT_EQ(InFrame(n->log, start + 1), (std::vector<std::string>{"parent", "other"}));
    EXPECT_EQ(InFrame(n->log, start + 2), (std::vector<std::string>{"parent", "other", "child"}));
    EXPECT_EQ(InFrame(n->log, start + 3), (std::vector<std::string>{"parent", "other", "child"}));
}

TEST_F(RoutineScheduling, ARoutineTiedToAnObjectEndsWithItBeforeItsWaitIsOver) {
    auto* owner = GameObject::Create("owner");
    int calls = 0;
    RoutineHandle handle = RoutineRunner::CallDelayed(
        10.0f, [&] { ++calls; }, Segment::Update, owner);
    Frames(1);
    EXPECT_TRUE(handle.IsRunning());
    owner->SetActive(false);
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineRunner::count(), 0);
    owner->SetActive(true);
    Seconds(10.5f, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineScheduling, KilledWaitingRoutinesAreReleasedAtTheEndOfTheNextMoment) {
    // Each routine holds a token in its frame: a token expires once its routines' frames are gone.
    auto kept = std::make_shared<int>(0);
    auto killed = std::make_shared<int>(0);
    std::weak_ptr<int> keptWatch = kept;
    std::weak_ptr<int> killedWatch = killed;
    RoutineRunner::Run(Holder(kept, 0.5f));
    RoutineHandle second = RoutineRunner::Run(Holder(killed, 1.0f));
    RoutineRunner::Run(Holder(kept, 2.0f));
    RoutineHandle real = RoutineRunner::Run(RealHolder(killed, 1.0f));
    kept.reset();
    killed.reset();
    Frames(1);
    RoutineRunner::Kill(second);
    RoutineRunner::Kill(real);
    Frames(1);
    EXPECT_TRUE(killedWatch.expired());
    EXPECT_FALSE(keptWatch.expired());
    EXPECT_EQ(RoutineRunner::count(), 2);
    Seconds(3.0f);
    EXPECT_EQ(RoutineRunner::count(), 0);
    EXPECT_TRUE(keptWatch.expired());
}

TEST_F(RoutineScheduling, APausedWaitThatEndedWhilePausedResumesTheFrameAfterItIsResumed) {
    int calls = 0;
    RoutineHandle handle = RoutineRunner::CallDelayed(0.1f, [&] { ++calls; });
    RoutineRunner::Pause(handle);
    Seconds(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(handle.IsPaused());
    RoutineRunner::Resume(handle);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineScheduling, RoutinesOfABehaviourThatIsGoneNeverResume) {
    std::vector<std::string> log;
    for (bool wholeObject : {true, false}) {
        auto* go = GameObject::Create("dying");
        auto* b = go->AddComponent<StartsWhenDestroyed>();
        b->log = &log;
        if (wholeObject) {
            Object::Destroy(go);
        } else {
            Object::Destroy(b);
        }
        Frames(3);
        EXPECT_EQ(log, (std::vector<std::string>{"first step"})) << "whole object: " << wholeObject;
        log.clear();
    }
    // Started on a component already destroyed this frame: not even its first step runs.
    auto* b = GameObject::Create("gone")->AddComponent<StartsWhenDestroyed>();
    b->log = &log;
    Object::DestroyImmediate(b);
    log.clear();
    RoutineHandle handle = b->StartCoroutine(b->Noting());
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineScheduling, AConditionLetsGoOfWhatItHoldsWhenItsWaitEnds) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> tokenWatch = token;
    GameObject* target = GameObject::Create("target");
    auto* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    watcher->target = target;
    watcher->token = std::move(token);
    Frames(3);
    EXPECT_FALSE(watcher->seen);
    EXPECT_FALSE(tokenWatch.expired()); // held by the waiting routine only
    Object::Destroy(target);
    Frames(1); // the target goes at the end of this frame
    ASSERT_FALSE(watcher->target);
    EXPECT_FALSE(watcher->seen);
    Frames(1);
    EXPECT_TRUE(watcher->seen);
    EXPECT_FALSE(watcher->afterwards);
    EXPECT_TRUE(tokenWatch.expired());
    Frames(1);
    EXPECT_TRUE(watcher->afterwards);
}

TEST_F(RoutineScheduling, AWaitHoldingAHandleToAnotherObjectEndsCleanlyWithTheScene) {
    // Both objects go in one teardown while the wait is pending (the sanitizers watch the handle).
    std::weak_ptr<int> tokenWatch;
    {
        auto token = std::make_shared<int>(0);
        tokenWatch = token;
        GameObject* root = GameObject::Create("scene root");
        GameObject* target = GameObject::Create("target");
        target->transform()->SetParent(root->transform());
        GameObject* holder = GameObject::Create("watcher");
        holder->transform()->SetParent(root->transform());
        auto* watcher = holder->AddComponent<Watcher>();
        watcher->target = target;
        watcher->token = std::move(token);
        Frames(2);
        Object::Destroy(root);
    }
    Frames(2);
    EXPECT_TRUE(tokenWatch.expired());
    // And one still waiting when the engine itself goes, after this test.
    auto* last = GameObject::Create("last watcher")->AddComponent<Watcher>();
    last->target = GameObject::Create("last target");
    last->token = std::make_shared<int>(0);
    Frames(1);
}
