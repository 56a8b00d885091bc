/*
 * Checks how MecanimControl plays clips: event timing, cycle ends, speeds, mirroring, blending and
 * the list of records. Tests build records, hand them to a model through a registered prefab and
 * then step the simulation with Frames or Seconds. The first frame starts the default clip, so
 * most tests run one frame before they play anything. Event listeners write into fields of the
 * fixture, with step numbers counted from MarkPlay. The notifications are shared by all
 * controllers, so subscriptions are scoped and filtered where it matters.
 */
#include "player/MecanimControl.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace hunt::test {
namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::Resources;
using engine::WrapMode;
using Record = MecanimControl::Record;

// Counts physics steps; made before the model, so its step runs before the controller's.
class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Subscribes to a class-wide notification for the test's lifetime.
class Subscription {
public:
    Subscription(AnimationNotification& list, AnimationNotification::Subscriber subscriber)
        : list_(list), id_(list.Subscribe(std::move(subscriber))) {}
    // Subscribers often capture locals by reference. A subscription declared after those locals is
    // destroyed before them, so no later raise can reach a dead variable.
    ~Subscription() { list_.Unsubscribe(id_); }
    // A copy would unsubscribe the same id a second time.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    AnimationNotification& list_;
    int id_;
};

// When and where an event fired.
struct Firing {
    // Physics steps since MarkPlay; -1 means that the event has not fired yet.
    int step = -1;
    float clock = -1.0f;
    // True if the end notification had already been raised when the event fired.
    bool endedBefore = false;
};

class MecanimControlTests : public EngineFixture {
protected:
    // Creating the counter here puts its step ahead of any model's, so an event fired in the first
    // step after MarkPlay reads 1 and not 0.
    MecanimControlTests() { counter_ = GameObject::Create("Counter")->AddComponent<StepCounter>(); }

    AnimationClip* Clip(const std::string& name, float length, WrapMode mode) {
        // The resource registry takes ownership; tests hold only the raw pointer.
        return Resources::Add(name, std::make_unique<AnimationClip>(name, length, mode));
    }
    // The record is shared: the controller works on the same object the test keeps, so a test can
    // read back the mode, speed and times the controller writes.
    static Record MakeRecord(const std::string& name, AnimationClip* clip, WrapMode mode,
                             float speed = 1.0f) {
        auto record = std::make_shared<AnimationData>();
        record->clipName = name;
        record->clip = clip;
        record->wrapMode = mode;
        record->speed = speed;
        return record;
    }
    // A model whose controller wakes with `records` already listed, as a prefab's would.
    MecanimControl* Model(std::vector<Record> records) {
        // The counter gives each call its own prefab name, such as "Model1" and then "Model2", so
        // a test can build several models.
        std::string prefab = "Model" + std::to_string(++models_);
        // The factory keeps its own copy of the list, because it runs after registration and must
        // not depend on the argument. Only the pointers are copied, so the records stay shared.
        engine::Prefabs::Register(prefab, [records] {
            GameObject* root = GameObject::Create("Model");
            root->AddComponent<MecanimControl>()->animations = records;
            return root;
        });
        return engine::Object::Instantiate(engine::Prefab(prefab))->GetComponent<MecanimControl>();
    }
    // A model with a looping idle first (its default clip) and a one-second "Hit" of `mode`
    // carrying events at `eventTimes`; each firing is recorded.
    MecanimControl* ModelWithEvents(WrapMode mode, const std::vector<float>& eventTimes) {
        Record hit = MakeRecord("Hit", Clip("hit", 1.0f, mode), mode);
        hit->UseAnimationEvents = true;
        // Both lists get their full size before any listener exists, and listeners address them by
        // index.
        firings_.assign(eventTimes.size(), {});
        fireCounts_.assign(eventTimes.size(), 0);
        for (std::size_t i = 0; i < eventTimes.size(); ++i) {
            AnimationData::ClassAnimationEvents event;
            event.Name = "e" + std::to_string(i);
            event.EventTime = eventTimes[i];
            event.CallEvent.AddListener([this, i] {
                ++fireCounts_[i];
                // Only the first firing is stored; repeats just raise the count. control_ is read
                // when the event fires, by which time the model below has been assigned to it.
                if (firings_[i].step < 0) {
                    firings_[i] = {counter_->steps - stepsAtPlay_, control_->GetCurrentClipTime(), ended_};
                }
            });
            hit->ClsAnimationEvents.push_back(std::move(event));
        }
        control_ = Model({MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop), hit});
        Frames(1); // the first frame plays the default clip
        return control_;
    }
    // Sets the zero point for step numbers and clears the end flag. Call it right before the clip
    // is started, with no frames in between, or the step numbers come out too high.
    void MarkPlay() {
        stepsAtPlay_ = counter_->steps;
        ended_ = false;
    }

    StepCounter* counter_ = nullptr;
    MecanimControl* control_ = nullptr;
    std::vector<Firing> firings_;
    std::vector<int> fireCounts_;
    int stepsAtPlay_ = 0;
    bool ended_ = false;
    int models_ = 0;
};

TEST_F(MecanimControlTests, TheFourControllersHaveTheTwoGenericStates) {
    for (const char* name : {"controller1", "controller2", "controller3", "controller4"}) {
        auto* controller = Resources::Load<engine::RuntimeAnimatorController>(name);
        ASSERT_NE(controller, nullptr) << name;
        ASSERT_EQ(controller->layers().size(), 1u) << name;
        // FindState gives a negative index for a missing state. Later tests read the playing clip
        // from the "State2" slot, so these names are part of the contract between the controller
        // assets and the code.
        EXPECT_GE(controller->layers()[0].FindState("State1"), 0) << name;
        EXPECT_GE(controller->layers()[0].FindState("State2"), 0) << name;
    }
}

TEST_F(MecanimControlTests, CreationStartsEveryRecordAtOneRandomPhaseAndTakesTheDefaultFromTheFirst) {
    AnimationClip* walk = Clip("walk", 1.5f, WrapMode::Default);
    Record first = MakeRecord("Walk", walk, WrapMode::Default, 0.5f);
    Record second = MakeRecord("Run", Clip("run", 0.8f, WrapMode::Once), WrapMode::Once);
    MecanimControl* control = Model({first, second});

    for (const Record& record : {first, second}) {
        // Both clocks of a record start from the same draw, which lies between 0 and 1 whatever
        // the clip's length.
        EXPECT_EQ(record->time, record->secondsPlayed) << record->clipName;
        EXPECT_GE(record->time, 0.0f);
        EXPECT_LE(record->time, 1.0f);
    }
    EXPECT_NE(first->time, second->time) << "one draw per record";
    EXPECT_EQ(first->wrapMode, WrapMode::Loop) << "Default becomes the controller's default mode";
    EXPECT_EQ(walk->wrapMode(), WrapMode::Loop) << "and the clip takes the record's mode";
    EXPECT_FLOAT_EQ(first->length, 1.5f);

    const Record& fallback = control->defaultAnimation;
    EXPECT_EQ(fallback->clipName, "Default");
    ASSERT_TRUE(fallback->clip);
    EXPECT_NE(fallback->clip.get(), walk) << "the default plays a copy, so lookups by clip tell them apart";
    EXPECT_FLOAT_EQ(fallback->speed, 0.5f);
    // The default record takes over the phase drawn for the first record instead of drawing its
    // own.
    EXPECT_EQ(fallback->secondsPlayed, first->secondsPlayed);
    EXPECT_EQ(fallback->transitionDuration, -1.0f);
    EXPECT_EQ(control->currentAnimationData, fallback);

    // Until this frame the default is only chosen as current; the frame starts it, which fills in
    // its state name and gives the animator the record's speed of 0.5.
    Frames(1);
    EXPECT_EQ(control->GetCurrentClipName(), "Default");
    EXPECT_EQ(fallback->stateName, "State2");
    EXPECT_FLOAT_EQ(control->animator->speed(), 0.5f);
    // The original clip leads to the listed record and the copy to the default one, so the two
    // lookups do not collide.
    EXPECT_EQ(control->GetAnimationData(walk), first);
    EXPECT_EQ(control->GetAnimationData(fallback->clip.get()), fallback);
}

TEST_F(MecanimControlTests, EventsFireInTheStepTheClockReachesTheirTime) {
    MecanimControl* control = ModelWithEvents(WrapMode::Once, {0.0f, 0.5f, 1.0f});
    Subscription end(MecanimControl::OnAnimationEnd, [this](AnimationData&) { ended_ = true; });
    MarkPlay();
    control->CrossFade("Hit");
    Seconds(1.5f);

    EXPECT_EQ(firings_[0].step, 1) << "an event at 0 fires in the first step after the start";
    EXPECT_NEAR(firings_[0].clock, engine::Time::fixedDeltaTime(), 1e-6f);
    // Together the two checks pin the firing to one step: with a step of 0.02, say, the clock must
    // be at least 0.5 and below 0.52.
    EXPECT_GE(firings_[1].clock, 0.5f);
    EXPECT_LT(firings_[1].clock - engine::Time::fixedDeltaTime(), 0.5f) << "not a step later";
    EXPECT_FLOAT_EQ(firings_[2].clock, 1.0f) << "an event at 1 fires when the clock reaches the length";
    EXPECT_FALSE(firings_[2].endedBefore) << "in that step, before the cycle end of the next";
    EXPECT_EQ(fireCounts_, (std::vector<int>{1, 1, 1}));
    // The 1.5 s run passes the end of the 1 s clip once, and a Once clip does not start over.
    EXPECT_EQ(control->GetCurrentClipPlayCount(), 1);
}

TEST_F(MecanimControlTests, APausedControllerFiresNothingAndNeverEndsItsCycle) {
    MecanimControl* control = ModelWithEvents(WrapMode::Once, {0.0f, 0.5f, 1.0f});
    Subscription end(MecanimControl::OnAnimationEnd, [this](AnimationData&) { ended_ = true; });
    control->CrossFade("Hit");
    // Pausing comes before any step has run, so even the event at 0 is still due.
    control->Pause();
    // Twice the clip's length: a running clock would have passed all three events and the cycle
    // end.
    Seconds(2.0f);
    EXPECT_EQ(fireCounts_, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(ended_);
    EXPECT_EQ(control->GetCurrentClipTime(), 0.0f);

    // The clock goes on from 0, so 1.5 s is enough for the whole clip and its end.
    control->Resume();
    Seconds(1.5f);
    EXPECT_EQ(fireCounts_, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(ended_);
}

TEST_F(MecanimControlTests, AOneShotReplayedWithABlendTimeKeepsItsEventsFiredUntilStartedByName) {
    MecanimControl* control = ModelWithEvents(WrapMode::Once, {0.25f});
    control->CrossFade("Hit");
    // Each wait of 1.2 s outlasts the 1 s clip, so every replay below passes 0.25 again. A count
    // that stays at 1 therefore means the event is still marked as fired, not that the clip
    // stopped short.
    Seconds(1.2f);
    ASSERT_EQ(fireCounts_[0], 1);

    control->CrossFade("Hit", 0.1f); // how creatures replay their state clips
    Seconds(1.2f);
    EXPECT_EQ(fireCounts_[0], 1) << "the two-argument cross-fade does not re-arm";
    control->Play("Hit");
    Seconds(1.2f);
    EXPECT_EQ(fireCounts_[0], 1) << "neither does Play";

    control->CrossFade("Hit");
    Seconds(1.2f);
    EXPECT_EQ(fireCounts_[0], 2) << "the one-argument cross-fade re-arms";
}

TEST_F(MecanimControlTests, ALoopingClipReArmsItsEventsEachCycle) {
    MecanimControl* control = ModelWithEvents(WrapMode::Loop, {0.5f, 1.0f});
    std::vector<int> loops;
    // The listener stores the count as it stands at each raise, which shows whether the
    // notification comes before or after the increment.
    Subscription loop(MecanimControl::OnAnimationLoop,
                      [&](AnimationData& d) { loops.push_back(d.timesPlayed); });
    control->CrossFade("Hit");
    // Three cycles of 1 s and a margin of 0.2 s. The margin leaves room for steps spent on cycle
    // ends, yet stays short of the fourth cycle's event at 0.5.
    Seconds(3.2f);
    EXPECT_EQ(fireCounts_, (std::vector<int>{3, 3}));
    EXPECT_EQ(loops, (std::vector<int>{0, 1, 2})) << "raised before the count goes up";
    EXPECT_EQ(control->GetCurrentClipPlayCount(), 3);
}

TEST_F(MecanimControlTests, CycleEndsFollowTheClipsWrapMode) {
    struct Case {
        WrapMode mode;
        bool alwaysPlay;
        const char* clipAfter;
        // A speed of 0 is how a held last frame shows; 1 means that the animator is still running.
        float animatorSpeedAfter;
        int ends;
    };
    const Case cases[] = {
        {WrapMode::Once, false, "Hit", 0.0f, 1},         // holds its last frame
        {WrapMode::Once, true, "Default", 1.0f, 1},      // hands back to the default clip
        {WrapMode::ClampForever, true, "Hit", 1.0f, 1},  // keeps playing
        {WrapMode::ClampForever, false, "Hit", 0.0f, 1}, // holds
    };
    for (const Case& c : cases) {
        // The model counter goes into the clip names so that each case registers clips of its own.
        Record hit = MakeRecord("Hit", Clip("hit" + std::to_string(models_), 0.5f, c.mode), c.mode);
        MecanimControl* control = Model(
            {MakeRecord("Idle", Clip("idle" + std::to_string(models_), 2.0f, WrapMode::Loop), WrapMode::Loop),
             hit});
        control->alwaysPlay = c.alwaysPlay;
        Frames(1);
        int ends = 0;
        {
            Subscription end(MecanimControl::OnAnimationEnd, [&](AnimationData& d) {
                // The list is class-wide, so ends of other records must not be counted.
                if (d.clipName == "Hit") {
                    ++ends;
                }
            });
            control->Play("Hit");
            // Three times the clip's length, so an end raised again on later cycles would show up
            // as a count above 1.
            Seconds(1.5f);
        }
        EXPECT_EQ(control->GetCurrentClipName(), c.clipAfter) << static_cast<int>(c.mode) << c.alwaysPlay;
        EXPECT_FLOAT_EQ(control->animator->speed(), c.animatorSpeedAfter) << static_cast<int>(c.mode);
        EXPECT_EQ(ends, c.ends) << static_cast<int>(c.mode);
        EXPECT_EQ(hit->timesPlayed, 1);
        // This can fail only for the held Once case; for the other three the right-hand side is
        // false and the check passes whatever IsPlaying returns.
        EXPECT_FALSE(control->IsPlaying("Hit") && c.mode == WrapMode::Once && !c.alwaysPlay)
            << "a finished Once clip no longer plays";
        // Removed at once, so this model takes no steps and raises no notifications during the
        // next case.
        engine::Object::DestroyImmediate(control->gameObject());
    }
}

TEST_F(MecanimControlTests, APingPongClipTurnsItsSpeedEachCycle) {
    Record swing = MakeRecord("Swing", Clip("swing", 0.5f, WrapMode::PingPong), WrapMode::PingPong);
    MecanimControl* control =
        Model({MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop), swing});
    Frames(1);
    control->Play("Swing");
    // Past one cycle of 0.5 s, so the sign has turned once, from 1 to -1.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(swing->speed, -1.0f);
    EXPECT_FLOAT_EQ(control->animator->speed(), 1.0f) << "the animator keeps the absolute value";
    // At 1.15 s in total the second cycle has ended too, and the sign turns back to 1.
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(swing->speed, 1.0f);
}

TEST_F(MecanimControlTests, TheRecordsSpeedAndTheMirrorPickTheController) {
    struct Case {
        float speed;
        bool mirror;
        const char* controller;
    };
    // Positive speeds use the first two controllers; zero counts with the negative speeds and uses
    // the last two. The mirror picks the second of each pair, so -2 mirrored gives "controller4".
    const Case cases[] = {{1.5f, false, "controller1"},
                          {1.5f, true, "controller2"},
                          {0.0f, false, "controller3"},
                          {-2.0f, false, "controller3"},
                          {-2.0f, true, "controller4"}};
    for (const Case& c : cases) {
        std::string n = std::to_string(models_);
        Record clip = MakeRecord("Walk", Clip("walk" + n, 1.0f, WrapMode::Loop), WrapMode::Loop, c.speed);
        MecanimControl* control =
            Model({MakeRecord("Idle", Clip("idle" + n, 2.0f, WrapMode::Loop), WrapMode::Loop), clip});
        Frames(1);
        control->Play("Walk", c.mirror);
        auto* played =
            dynamic_cast<engine::AnimatorOverrideController*>(control->animator->runtimeAnimatorController());
        ASSERT_NE(played, nullptr);
        // The animator holds an override controller, so the asset that was picked has to be read
        // from the base beneath it.
        EXPECT_EQ(played->runtimeAnimatorController(),
                  Resources::Load<engine::RuntimeAnimatorController>(c.controller))
            << c.speed << " " << c.mirror;
        EXPECT_FLOAT_EQ(control->animator->speed(), std::fabs(c.speed));
        EXPECT_EQ(control->GetMirror(), c.mirror);
        // The override puts the record's own clip into the slot being played.
        EXPECT_EQ(static_cast<engine::AnimationClip*>((*played)["State2"]), clip->clip.get());
        engine::Object::DestroyImmediate(control->gameObject());
    }
}

TEST_F(MecanimControlTests, SetMirrorReplaysOnlyOnAChangeOrWhenForced) {
    MecanimControl* control = Model({MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop)});
    Frames(1);
    int begins = 0;
    // Subscribed after the first frame, so the start of the default clip is not counted. Each
    // replay raises one begin, which makes the count a count of replays.
    Subscription begin(MecanimControl::OnAnimationBegin, [&](AnimationData&) { ++begins; });
    control->SetMirror(false);
    EXPECT_EQ(begins, 0);
    // The mirror is unchanged here; the third argument alone causes the replay.
    control->SetMirror(false, 0.0f, true);
    EXPECT_EQ(begins, 1);
    control->SetMirror(true);
    EXPECT_EQ(begins, 2);
    EXPECT_TRUE(control->GetMirror());
}

TEST_F(MecanimControlTests, StopCrossFadesTheDefaultClipToItsStart) {
    MecanimControl* control = Model({MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop),
                                     MakeRecord("Run", Clip("run", 1.0f, WrapMode::Loop), WrapMode::Loop)});
    Frames(1);
    Seconds(0.5f);
    control->Stop(); // the default record is the one playing
    EXPECT_EQ(control->GetCurrentClipName(), "Default");
    // Stop goes back to 0, not to the random phase the record was created with.
    EXPECT_EQ(control->GetCurrentClipTime(), 0.0f);

    control->Play("Run");
    Seconds(0.3f);
    control->Stop();
    EXPECT_EQ(control->GetCurrentClipName(), "Default");
    // The blend shows on the animator only once a frame has updated it.
    Frames(1);
    EXPECT_TRUE(control->animator->IsInTransition(0)) << "a blend of the default transition time";
}

TEST_F(MecanimControlTests, ClipPositionSetsTheClockAndCanPause) {
    MecanimControl* control = Model({MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop)});
    Frames(1);
    control->SetCurrentClipPosition(0.25f);
    // A position is a fraction of the length: 0.25 of 2 s is 0.5 s.
    EXPECT_FLOAT_EQ(control->GetCurrentClipTime(), 0.5f);
    EXPECT_FLOAT_EQ(control->GetCurrentClipPosition(), 0.25f);
    control->SetCurrentClipPosition(0.5f, true);
    EXPECT_EQ(control->GetSpeed(), 0.0f);
    // A running clock would go from 1 s to 1.5 s here, a normalized 0.75; staying at 0.5 proves
    // the pause.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(control->GetCurrentClipNormalizedTime(), 0.5f);
    control->Play(); // resume at the record's own speed
    EXPECT_EQ(control->GetSpeed(), 1.0f);
}

TEST_F(MecanimControlTests, SpeedsOfTheAnimatorAndOfRecords) {
    Record run = MakeRecord("Run", Clip("run", 1.0f, WrapMode::Loop), WrapMode::Loop);
    MecanimControl* control =
        Model({MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop), run});
    Frames(1);
    // The animator takes the absolute value, 0.2. RestoreSpeed can then go back to 1 because the
    // record still holds it.
    control->SetSpeed(-0.2f); // creatures slow down this way: the record is untouched
    EXPECT_FLOAT_EQ(control->GetSpeed(), 0.2f);
    control->RestoreSpeed();
    EXPECT_FLOAT_EQ(control->GetSpeed(), 1.0f);

    control->SetSpeed("Run", 2.0f); // not playing: only the record changes
    EXPECT_FLOAT_EQ(control->GetSpeed("Run"), 2.0f);
    EXPECT_FLOAT_EQ(control->GetSpeed(), 1.0f);
    // Playing the record applies the 2 that was stored while it was idle.
    control->Play("Run");
    EXPECT_FLOAT_EQ(control->GetSpeed(), 2.0f);
    // For the record that is playing, both change: the record keeps the sign as -3 and the
    // animator runs at 3.
    control->SetSpeed(run->clip.get(), -3.0f);
    EXPECT_FLOAT_EQ(control->GetSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(run->speed, -3.0f);
}

TEST_F(MecanimControlTests, AddingAnExistingNameWarnsAndAddsAllTheSame) {
    AnimationClip* idle = Clip("idle", 2.0f, WrapMode::Loop);
    MecanimControl* control = Model({MakeRecord("Idle", idle, WrapMode::Loop)});
    control->AddClip(Clip("jump", 0.7f, WrapMode::Default), "Jump");
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "already exists"), 0);
    control->AddClip(idle, "Idle", 1.5f, WrapMode::Once);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "An animation with the name 'Idle' already exists."), 1);

    // One original and two added records; the default record is kept outside this list.
    ASSERT_EQ(control->animations.size(), 3u);
    Record jump = control->animations[1];
    EXPECT_EQ(jump->clipName, "Jump");
    EXPECT_EQ(jump->clip->name(), "Jump") << "a copy named after the record";
    EXPECT_EQ(jump->clip->wrapMode(), WrapMode::Loop) << "Default becomes the controller's default";
    EXPECT_FLOAT_EQ(jump->length, 0.7f);
    EXPECT_EQ(jump->transitionDuration, -1.0f);
    Record second = control->animations[2];
    // The added record gets a copy, so giving it mode Once leaves the clip of the first "Idle"
    // alone.
    EXPECT_NE(second->clip.get(), idle);
    EXPECT_FLOAT_EQ(second->speed, 1.5f);
    EXPECT_EQ(second->clip->wrapMode(), WrapMode::Once);
    EXPECT_EQ(control->GetAnimationData("Idle"), control->animations[0])
        << "lookups take the first of a name";

    // Removes only the first record of that name, so the lookup then falls through to the one
    // added later.
    control->RemoveClip("Idle");
    EXPECT_EQ(control->GetAnimationData("Idle"), second);
    control->RemoveClip(jump->clip.get());
    EXPECT_FALSE(control->HasAnimationClip("Jump"));
    // Found although it is not in the list, so the search covers the default record as well.
    EXPECT_TRUE(control->HasAnimationClip("Default"));
    EXPECT_FALSE(control->HasAnimationClip("Swim"));
}

TEST_F(MecanimControlTests, IsPlayingCountsTheBlendOfOtherRecords) {
    Record idle = MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop);
    Record run = MakeRecord("Run", Clip("run", 1.0f, WrapMode::Loop), WrapMode::Loop);
    MecanimControl* control = Model({idle, run});
    Frames(1);
    // The default record plays a copy of the same clip, so the listed "Idle" must be started by
    // name before it can be the outgoing one.
    control->Play("Idle");
    Frames(2);
    control->CrossFade("Run", 0.5f);
    // Few enough frames to stay inside the 0.5 s blend, so both records have some weight.
    Frames(3);
    EXPECT_TRUE(control->IsPlaying("Run"));
    EXPECT_TRUE(control->IsPlaying("Idle")) << "the outgoing clip still blends";
    // The second argument is the weight the record must reach; an outgoing clip has less than 1.
    EXPECT_FALSE(control->IsPlaying("Idle", 1.0f)) << "but not fully";
    Seconds(1.0f);
    EXPECT_FALSE(control->IsPlaying("Idle"));
    EXPECT_FALSE(control->IsPlaying("Swim"));
}

// Four threads keep adding and removing subscribers while this thread raises. The lasting
// subscriber must be called exactly once per raise, neither skipped nor repeated as the list
// changes around it.
TEST_F(MecanimControlTests, NotificationsTakeSubscribersFromOtherThreads) {
    AnimationData data;
    std::atomic<int> calls{0};
    Subscription counted(MecanimControl::OnAnimationLoop, [&](AnimationData&) { ++calls; });
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (!stop) {
                int id = MecanimControl::OnAnimationLoop.Subscribe([](AnimationData&) {});
                // Every pass removes the id it added before it looks at the flag again, so a
                // finished thread leaves nothing behind.
                MecanimControl::OnAnimationLoop.Unsubscribe(id);
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        MecanimControl::OnAnimationLoop.Raise(data);
    }
    stop = true;
    // The threads use locals by reference and still change the list, so they must end before the
    // count is read and the test returns.
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(calls, 2000);
    EXPECT_EQ(MecanimControl::OnAnimationLoop.subscriberCount(), 1);
}

TEST_F(MecanimControlTests, TheDebugOverlayListsTheClipsAndTheCurrentRecord) {
    MecanimControl* control = Model({MakeRecord("Idle", Clip("idle", 2.0f, WrapMode::Loop), WrapMode::Loop)});
    control->debugMode = true;
    // The first frame starts the default clip and the second lets the overlay draw with the clip
    // playing.
    Frames(2);
    std::vector<std::string> lines = control->DebugLines();
    // The first line is the clip's own name, "idle", not the record's name "Idle".
    const std::vector<std::string> expected = {"idle", "-Wrap Mode: Loop", "-Is Playing: True",
                                               "-Blend Weight: 1"};
    // Six lines for the one clip, a separator, and seven for the current record. More clips would
    // push the later indices down.
    ASSERT_GE(lines.size(), 14u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]);
    }
    // Only the start of the line is compared, since the phase is random. rfind with position 0
    // gives 0 exactly when the line begins with the text.
    EXPECT_EQ(lines[4].rfind("-Normalized Time: ", 0), 0u);
    EXPECT_EQ(lines[5], "-Length: 2");
    EXPECT_EQ(lines[6], "----");
    EXPECT_EQ(lines[7], "--Current Animation Data--");
    EXPECT_EQ(lines[8], "-Current Clip Name: Default");
    EXPECT_EQ(lines[9], "-Current Speed: 1");
    EXPECT_EQ(lines[10], "-Times Played: 0");
    EXPECT_EQ(lines[11].rfind("-Seconds Played: ", 0), 0u);
    EXPECT_EQ(lines[12].rfind("-Emul. Normalized: ", 0), 0u);
    EXPECT_EQ(lines[13], "-Lengh: 2");
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0) << "the overlay draws inside the GUI pass";
}

} // namespace
} // namespace hunt::test
