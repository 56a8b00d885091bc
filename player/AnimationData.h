#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>
#include <vector>

// One playable clip of a model as the clip controller (MecanimControl) keeps it: the clip, how it
// plays, its emulated clock and its timed clip events.
class AnimationData {
public:
    // One timed clip event: designer-bound calls that run once per cycle when the clip's normalized
    // time reaches `EventTime`.
    class ClassAnimationEvents {
    public:
        // Designer label.
        std::string Name;
        // Normalized clip time (0 to 1) at or after which the event fires.
        float EventTime = 0.0f;
        // The calls run when the event fires.
        engine::EventList<> CallEvent;
        // Set once the event has fired in the current cycle.
        bool IsEventInvoked = false;
    };

    // The name callers select the record by.
    std::string clipName;
    // The clip played.
    engine::Ref<engine::AnimationClip> clip;
    // Start position (normalized) of the first play when the record is the default clip.
    float time = 0.0f;
    // Playback speed; its sign picks the controller asset, the animator always gets its absolute value.
    float speed = 1.0f;
    // Blend time of this record when played with its own blend; -1 = not set.
    float transitionDuration = -1.0f;
    // Wrap mode; Default is replaced by the controller's default wrap mode at creation.
    engine::WrapMode wrapMode = engine::WrapMode::Default;
    // Copied to the animator when the controller overrides root motion.
    bool applyRootMotion = false;
    // Completed cycles since the record was last started.
    int timesPlayed = 0;
    // The emulated clip clock, in seconds.
    float secondsPlayed = 0.0f;
    // Clip length in seconds.
    float length = 0.0f;
    // Not read by the controller.
    int stateHash = 0;
    // The animator state holding this clip now: "State1" or "State2".
    std::string stateName;
    // Not read by the controller.
    bool UseMirroredAnimation = false;
    // Enables the timed clip events.
    bool UseAnimationEvents = false;
    // The timed clip events, in firing-check order.
    std::vector<ClassAnimationEvents> ClsAnimationEvents;

    // Makes `copy` the record's clip and keeps it alive with the record (copies let lookups by clip
    // tell two records of one clip asset apart).
    void SetOwnedClip(std::unique_ptr<engine::AnimationClip> copy);

private:
    std::shared_ptr<engine::AnimationClip> ownedClip_;
};
