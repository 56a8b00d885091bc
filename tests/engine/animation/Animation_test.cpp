/*
 * Drives the legacy Animation player through simulated frames and checks what it reports
 * afterwards: which clips run, at what time and weight, and which pose reaches the child
 * transforms. Most tests build a player with Player(), start clips by name, let time pass with the
 * fixture's Run or Frames, and then read the AnimationState objects that operator[] or PlayQueued
 * returns. Play and Stop show their effect as soon as they return, whereas times, fades and queued
 * clips move on in frame updates. State pointers are kept across stops, queueing and clip removal,
 * so they have to stay valid throughout.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// The cross-fade test needs 32 of these steps to fill 0.5 s, which makes the step 1/64 s. Being a
// power of two, it adds up without rounding error, so summed times can be compared with
// EXPECT_FLOAT_EQ.
constexpr float kFrame = hunt::test::kAnimationFrame;

class AnimationTests : public hunt::test::AnimationFixture {
protected:
    // An object with a legacy player holding the given clips under their own names.
    Animation* Player(std::initializer_list<AnimationClip*> clips) {
        auto* go = GameObject::Create("Rig");
        auto* animation = go->AddComponent<Animation>();
        // Automatic play is off so that nothing runs until a test starts it; checks that a clip is
        // not playing depend on that.
        animation->SetPlayAutomatically(false);
        for (AnimationClip* c : clips) {
            animation->AddClip(c, c->name());
        }
        return animation;
    }
};

} // namespace

// Neither AddClip nor Play is called: the count of 1 shows that SetClip also puts the clip in the
// player's list, and playback begins with the frames, not inside SetClip.
TEST_F(AnimationTests, PlayAutomaticallyStartsTheDefaultClip) {
    auto* go = GameObject::Create("Rig");
    auto* animation = go->AddComponent<Animation>();
    animation->SetClip(Clip("idle", 2.0f, WrapMode::Loop));
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_FALSE(animation->isPlaying());
    Run(0.5f);
    EXPECT_TRUE(animation->IsPlaying("idle"));
    // The full 0.5 s is expected, so the frame that starts the clip also advances it; a start that
    // cost a frame would read one step less.
    EXPECT_FLOAT_EQ((*animation)["idle"]->time(), 0.5f);
}

TEST_F(AnimationTests, PlayStopsTheSameLayerOrEverything) {
    struct Case {
        PlayMode mode;
        bool otherLayerStillPlays;
    };
    for (const Case& c : {Case{PlayMode::StopSameLayer, true}, Case{PlayMode::StopAll, false}}) {
        // walk and run share layer 0 while aim is moved to layer 1. Playing run must therefore end
        // walk in both modes, and aim just under StopAll.
        auto* animation = Player({Clip("walk", 1, WrapMode::Loop), Clip("aim", 1, WrapMode::Loop),
                                  Clip("run", 1, WrapMode::Loop)});
        (*animation)["aim"]->SetLayer(1);
        animation->Play("walk");
        animation->Play("aim");
        EXPECT_TRUE(animation->IsPlaying("walk")) << "a play on another layer leaves layer 0 alone";
        // No frame runs between this call and the checks, so stopping the other clips and giving
        // run its full weight both happen inside Play.
        EXPECT_TRUE(animation->Play("run", c.mode));
        EXPECT_FALSE(animation->IsPlaying("walk"));
        EXPECT_EQ(animation->IsPlaying("aim"), c.otherLayerStillPlays);
        EXPECT_TRUE(animation->IsPlaying("run"));
        EXPECT_FLOAT_EQ((*animation)["run"]->weight(), 1.0f);
    }
}

// Each 1 s clip is run for 1.5 s, half a length past its end. Once stops and goes back to 0, while
// the looping and clamping modes keep playing and time() reports the raw 1.5, not a wrapped 0.5 or
// a clamped 1.0.
TEST_F(AnimationTests, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        WrapMode clipMode;
        WrapMode playerMode;
        bool playing;
        float time;
    };
    const Case cases[] = {
        {WrapMode::Once, WrapMode::Default, false, 0.0f},    // stopped and rewound
        {WrapMode::Default, WrapMode::Default, false, 0.0f}, // Default falls back to Once
        {WrapMode::Loop, WrapMode::Default, true, 1.5f},
        {WrapMode::PingPong, WrapMode::Default, true, 1.5f},
        {WrapMode::ClampForever, WrapMode::Default, true, 1.5f},
        {WrapMode::Default, WrapMode::Loop, true, 1.5f}, // the player's mode fills in
    };
    for (const Case& c : cases) {
        auto* animation = Player({Clip("clip", 1.0f, c.clipMode)});
        animation->SetWrapMode(c.playerMode);
        (*animation)["clip"]->SetWrapMode(c.clipMode);
        animation->Play("clip");
        Run(1.5f);
        SCOPED_TRACE(static_cast<int>(c.clipMode) * 100 + static_cast<int>(c.playerMode));
        EXPECT_EQ(animation->IsPlaying("clip"), c.playing);
        EXPECT_FLOAT_EQ((*animation)["clip"]->time(), c.time);
        // Nothing in the loop destroys the object, so a looping row is stopped here before the
        // next row runs more frames.
        animation->Stop();
    }
}

TEST_F(AnimationTests, StateSpeedScalesTimeAndNormalizedTimeFollows) {
    auto* animation = Player({Clip("walk", 2.0f, WrapMode::Loop)});
    AnimationState* walk = (*animation)["walk"];
    // operator[] returns null for a name it does not know, so the test has to end here before the
    // pointer is used.
    ASSERT_NE(walk, nullptr);
    walk->SetSpeed(2.0f);
    animation->Play("walk");
    Run(0.75f);
    // 0.75 s at speed 2 moves the state 1.5 s, and 1.5 / 2 gives the normalized 0.75. length()
    // stays at 2 because speed does not shorten it here, unlike the length in AnimatorStateInfo.
    EXPECT_FLOAT_EQ(walk->time(), 1.5f);
    EXPECT_FLOAT_EQ(walk->normalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(walk->length(), 2.0f);
    walk->SetNormalizedTime(0.25f);
    EXPECT_FLOAT_EQ(walk->time(), 0.5f);
}

TEST_F(AnimationTests, CrossFadeMovesWeightsLinearlyAndStopsTheFadedState) {
    auto* animation = Player({Clip("idle", 1, WrapMode::Loop), Clip("run", 1, WrapMode::Loop)});
    animation->Play("idle");
    animation->CrossFade("run", 0.5f);
    AnimationState* idle = (*animation)["idle"];
    AnimationState* run = (*animation)["run"];
    // Frame 32 belongs to the loop: there t is exactly 1, and idle must be stopped in that same
    // frame, since no further frame runs before the checks below.
    for (int frame = 1; frame <= 32; ++frame) {
        Frames(1, kFrame);
        // Elapsed time over fade length: in frame 8 this is 8/64 / 0.5 = 0.25, so run is at 0.25
        // and idle at 0.75.
        float t = frame * kFrame / 0.5f;
        EXPECT_NEAR(run->weight(), t, 1e-5f) << frame;
        EXPECT_NEAR(idle->weight(), 1.0f - t, 1e-5f) << frame;
    }
    EXPECT_FALSE(animation->IsPlaying("idle"));
    // The end of a fade works like Stop: the state is rewound as well as switched off.
    EXPECT_FLOAT_EQ(idle->time(), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("run"));
}

TEST_F(AnimationTests, CrossFadeWithoutLengthIsAPlay) {
    auto* animation = Player({Clip("idle", 1, WrapMode::Loop), Clip("run", 1, WrapMode::Loop)});
    animation->Play("idle");
    // With no length there is nothing to spread the weights over, so the call itself stops idle
    // and gives run full weight; no frame is needed.
    animation->CrossFade("run", 0.0f);
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_FLOAT_EQ((*animation)["run"]->weight(), 1.0f);
}

TEST_F(AnimationTests, QueuedClipStartsWhenTheOthersComplete) {
    auto* animation = Player({Clip("shoot", 0.5f, WrapMode::Once), Clip("reload", 1.0f, WrapMode::Once)});
    animation->Play("shoot");
    // PlayQueued returns a separate state, not the one under "reload". It has a name of its own
    // and does not raise the clip count, yet IsPlaying("reload") counts it once it is enabled.
    AnimationState* queued = animation->PlayQueued("reload");
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->name(), "reload - Queued Clone");
    EXPECT_EQ(animation->GetClipCount(), 2);
    Run(0.25f);
    EXPECT_FALSE(animation->IsPlaying("reload"));
    EXPECT_FALSE(queued->enabled());
    Run(0.25f); // shoot ends in this frame, the queued copy starts in the same one
    EXPECT_FALSE(animation->IsPlaying("shoot"));
    EXPECT_TRUE(animation->IsPlaying("reload"));
    EXPECT_TRUE(queued->enabled());
    EXPECT_FLOAT_EQ(queued->weight(), 1.0f);
    Run(1.0f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTests, QueuedClipsPlayOneAfterAnother) {
    auto* animation = Player({Clip("a", 0.25f, WrapMode::Once), Clip("b", 0.25f, WrapMode::Once)});
    AnimationState* first = animation->PlayQueued("a");
    AnimationState* second = animation->PlayQueued("b");
    Frames(1, kFrame);
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    // One frame plus 0.25 s is 17 steps, one more than the first clip needs, so the first copy has
    // ended and the second has taken over.
    Run(0.25f);
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled());
    // An idle copy is reused: the pointer handed out before stays valid and comes back.
    Run(0.5f);
    EXPECT_EQ(animation->PlayQueued("a"), first);
}

TEST_F(AnimationTests, PlayNowRestartsAClipOverItself) {
    auto* animation = Player({Clip("shoot", 0.5f, WrapMode::Once)});
    animation->Play("shoot");
    Run(0.25f);
    // The original is halfway, at 0.25 s. PlayNow stops it and starts a copy from 0 inside the
    // call instead of waiting for the clip to complete.
    AnimationState* copy = animation->PlayQueued("shoot", QueueMode::PlayNow);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->enabled());
    EXPECT_FLOAT_EQ(copy->time(), 0.0f);
    EXPECT_FALSE((*animation)["shoot"]->enabled()) << "the same layer is stopped";
    // This is 0.5 s after Play, when the original would have ended. The copy is just halfway,
    // which shows that it keeps its own clock.
    Run(0.25f);
    EXPECT_TRUE(animation->IsPlaying("shoot")) << "the copy counts as the clip";
    Run(0.25f);
    EXPECT_FALSE(animation->IsPlaying("shoot"));
}

TEST_F(AnimationTests, StopRewindsAndDropsTheQueue) {
    auto* animation = Player({Clip("walk", 1, WrapMode::Loop), Clip("jump", 1, WrapMode::Once)});
    animation->Play("walk");
    // walk loops and so never completes, which keeps jump waiting until Stop is called.
    AnimationState* queued = animation->PlayQueued("jump");
    Run(0.5f);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ((*animation)["walk"]->time(), 0.0f);
    // An idle player starts a waiting entry in its next frame, so frames must run here to show
    // that the entry itself is gone.
    Run(0.5f);
    EXPECT_FALSE(queued->enabled()) << "the queue went with Stop";

    animation->Play("walk");
    Run(0.5f);
    // Rewind moves the time to 0 and leaves the state enabled, whereas Stop does both: rewind and
    // disable.
    animation->Rewind("walk");
    EXPECT_FLOAT_EQ((*animation)["walk"]->time(), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    animation->Stop("walk");
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTests, UnknownNamesAreLoggedOnceAndChangeNothing) {
    auto* animation = Player({Clip("walk", 1, WrapMode::Loop)});
    animation->Play("walk");
    // Nine calls with the bad name share one warning. walk plays on, so Play must look the name up
    // before it stops anything.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(animation->Play("fly"));
        animation->CrossFade("fly");
        EXPECT_EQ(animation->PlayQueued("fly"), nullptr);
    }
    EXPECT_EQ((*animation)["fly"], nullptr);
    EXPECT_FALSE(animation->IsPlaying("fly"));
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "'fly'"), 1);
}

TEST_F(AnimationTests, RemovedClipsLeaveTheirStatesReadable) {
    auto* walk = Clip("walk", 1, WrapMode::Loop);
    auto* animation = Player({walk, Clip("run", 1, WrapMode::Loop)});
    // Fetched before the removal on purpose: afterwards the name finds no clip, but this pointer
    // must still be readable, disabled and tied to its clip.
    AnimationState* state = (*animation)["walk"];
    animation->Play("walk");
    animation->RemoveClip("walk");
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_EQ(animation->GetClip("walk"), nullptr);
    EXPECT_FALSE(state->enabled());
    EXPECT_EQ(state->clip(), walk);
    animation->RemoveClip(animation->GetClip("run"));
    EXPECT_EQ(animation->GetClipCount(), 0);
    Run(0.25f);
}

// Both curves are constant, so the arm's height depends on the weights alone: halfway through the
// fade it is 0.5 * 2 + 0.5 * -2 = 0, and at the end -2.
TEST_F(AnimationTests, PlayingClipsPoseTheModelBlendedByWeight) {
    auto* up = Clip("up", 1.0f, WrapMode::Loop);
    up->SetCurve("Arm", "localPosition.y", AnimationCurve::Constant(0, 1, 2.0f));
    auto* down = Clip("down", 1.0f, WrapMode::Loop);
    down->SetCurve("Arm", "localPosition.y", AnimationCurve::Constant(0, 1, -2.0f));
    auto* animation = Player({up, down});
    auto* arm = GameObject::Create("Arm", animation->transform());
    animation->Play("up");
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 2.0f);
    animation->CrossFade("down", 0.5f);
    Run(0.25f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 0.0f, 1e-4f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, -2.0f);

    arm->transform()->SetLocalPosition({0, 9, 0});
    // Sample poses the model from the current states without a frame, so it overwrites the 9 set
    // by hand.
    animation->Sample();
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, -2.0f);
}

TEST_F(AnimationTests, DisabledPlayerDoesNotAdvance) {
    auto* animation = Player({Clip("walk", 1, WrapMode::Loop)});
    animation->Play("walk");
    animation->SetEnabled(false);
    Run(0.5f);
    EXPECT_FLOAT_EQ((*animation)["walk"]->time(), 0.0f);
    animation->SetEnabled(true);
    // The clip resumes without a new Play, and the 0.5 s spent disabled is not caught up.
    Run(0.5f);
    EXPECT_FLOAT_EQ((*animation)["walk"]->time(), 0.5f);
}

TEST_F(AnimationTests, CurvesFollowTheirChildThroughRenamesReparentingAndDestroys) {
    AnimationClip* clip = Clip("lift", 1.0f, WrapMode::Loop);
    clip->SetCurve("Body/Leg", "localPosition.y", AnimationCurve::Linear(0, 3, 1, 3));
    Animation* animation = Player({clip});
    Transform* root = animation->transform();
    Transform* body = GameObject::Create("Body", root)->transform();
    Transform* leg = GameObject::Create("Leg", body)->transform();
    animation->Play("lift");
    Run(0.25f);
    EXPECT_FLOAT_EQ(leg->localPosition().y, 3.0f);

    // Renamed away: the curve finds nothing; the new "Leg" is moved instead.
    leg->gameObject()->SetName("OldLeg");
    // Reset to 0 so that a curve still bound to the old transform would give itself away by
    // writing 3.
    leg->SetLocalPosition({0, 0, 0});
    Transform* other = GameObject::Create("Leg", root)->transform();
    Run(0.25f);
    EXPECT_FLOAT_EQ(leg->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(other->localPosition().y, 0.0f); // not under Body
    // This move alone completes the path Body/Leg. The clip is not set up again, so the running
    // player has to notice hierarchy changes by itself.
    other->SetParent(body, false);
    Run(0.25f);
    EXPECT_FLOAT_EQ(other->localPosition().y, 3.0f);

    // Destroyed: the curve's child is gone and nothing dangles.
    Object::DestroyImmediate(other->gameObject());
    Run(0.25f);
    EXPECT_EQ(body->Find("Leg"), nullptr);
}
