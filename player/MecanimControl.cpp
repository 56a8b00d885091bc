/*
 * Turns a request to play a clip, given by name, clip pointer or record, into an override
 * controller whose State1 holds the outgoing clip and State2 the incoming one. Awake prepares the
 * records and loads the base controllers, then Start puts the default clip on the animator; plays
 * rely on both the animator and a current record being there. The Play and CrossFade overloads
 * that take a target end in one general Play, which makes the record current and resets its clock.
 * FixedUpdate then drives that clock through AdvanceClock until it equals the length, and EndCycle
 * loops, holds or returns to the default clip. The animator's speed moves both picture and clock,
 * so pausing is just a speed of 0.
 */
#include "player/MecanimControl.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/GUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

// The three notifications are static, so one set serves the controllers of all models; a handler
// has to tell them apart by the record it is given.
AnimationNotification MecanimControl::OnAnimationBegin;
AnimationNotification MecanimControl::OnAnimationEnd;
AnimationNotification MecanimControl::OnAnimationLoop;

namespace {

// A record's clock over its length; a clip of no length stands at its end.
float Normalized(const AnimationData& record) {
    // A record of length 2 with 0.5 seconds played gives 0.25. The length test also keeps the
    // division away from zero.
    return record.length > 0.0f ? record.secondsPlayed / record.length : 1.0f;
}

// What blend times and start positions are divided by: the absolute speed, or 1 for a record of
// speed 0 (a standing clip has no speed to scale by).
float SpeedDivisor(float speed) {
    // Speeds 0.5 and -0.5 both give 0.5, so a blend of 0.15 becomes 0.3; at speed 0 the divisor is
    // 1 and the blend stays 0.15.
    float magnitude = std::fabs(speed);
    return magnitude > 0.0f ? magnitude : 1.0f;
}

std::string WrapModeName(engine::WrapMode mode) {
    for (const auto& [name, value] : engine::EnumNames<engine::WrapMode>::entries()) {
        if (value == static_cast<int>(mode)) {
            return std::string(name);
        }
    }
    // A value without a name in the table is shown as its number, so the overlay still prints
    // something for it.
    return std::to_string(static_cast<int>(mode));
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

// Turns a failed lookup into an exception for callers that must change or read the record. The
// reference outlives a temporary Record passed in, because the list or defaultAnimation still owns
// the object.
AnimationData& MecanimControl::Require(const Record& record) {
    if (!record) {
        throw engine::MissingReference("MecanimControl: no clip record of that name");
    }
    return *record;
}

void MecanimControl::RearmEvents(AnimationData& record, int count) {
    // The count was taken when the record started and the list may have changed since, so the
    // smaller number wins: a count of 5 over 3 events re-arms 3.
    int n = std::min(count, static_cast<int>(record.ClsAnimationEvents.size()));
    for (int i = 0; i < n; ++i) {
        record.ClsAnimationEvents[static_cast<std::size_t>(i)].IsEventInvoked = false;
    }
}

// Speed 0 shares the controllers of negative speeds: speed 1 mirrored picks controller2, while 0
// or -1 unmirrored picks controller3. The general Play is the one caller, so changing a record's
// speed while it runs does not swap the controller until the next play.
engine::RuntimeAnimatorController* MecanimControl::ControllerFor(float speed, bool mirror) const {
    if (speed > 0.0f) {
        return mirror ? controller2.get() : controller1.get();
    }
    return mirror ? controller4.get() : controller3.get();
}

// ---------------------------------------------------------------------------------------------
// Creation and first frame

void MecanimControl::Awake() {
    animator = GetComponent<engine::Animator>();
    if (!animator) {
        animator = gameObject()->AddComponent<engine::Animator>();
    }
    controller1 = engine::Resources::Load<engine::RuntimeAnimatorController>("controller1");
    controller2 = engine::Resources::Load<engine::RuntimeAnimatorController>("controller2");
    controller3 = engine::Resources::Load<engine::RuntimeAnimatorController>("controller3");
    controller4 = engine::Resources::Load<engine::RuntimeAnimatorController>("controller4");

    for (const Record& record : animations) {
        if (!record) {
            continue;
        }
        // Default is resolved here once; a later change of defaultWrapMode does not reach these
        // records.
        if (record->wrapMode == engine::WrapMode::Default) {
            record->wrapMode = defaultWrapMode;
        }
        if (engine::AnimationClip* clip = record->clip.get()) {
            // The mode is written to the clip as well because EndCycle reads it from the clip,
            // while IsPlaying reads it from the record. The two must stay equal.
            clip->SetWrapMode(record->wrapMode);
            record->length = clip->length();
        }
        // Every record starts at a random phase, so a herd of one model never moves in step.
        float r = engine::Random::value();
        record->time = r;
        record->secondsPlayed = r;
    }
    // Without a default clip of its own, the controller borrows the first record's. SetDefaultClip
    // copies the clip, so the two records do not share one clip object.
    if (!defaultAnimation->clip && !animations.empty() && animations.front()) {
        const AnimationData& first = *animations.front();
        SetDefaultClip(first.clip.get(), "Default", first.speed, first.wrapMode, first.secondsPlayed, false);
    }
    // Set already here so that the getters and the play methods have a current record to
    // dereference before Start has run.
    currentAnimationData = defaultAnimation;
}

// Puts the default clip on the animator directly instead of through Play, so OnAnimationBegin is
// not raised for this first clip.
void MecanimControl::Start() {
    // Second chance for the fallback in Awake: records added between the two calls can still
    // supply the default clip.
    if (!defaultAnimation->clip && !animations.empty() && animations.front()) {
        const AnimationData& first = *animations.front();
        SetDefaultClip(first.clip.get(), "Default", first.speed, first.wrapMode, first.time, false);
    }
    if (engine::AnimationClip* clip = defaultAnimation->clip.get()) {
        for (const Record& record : animations) {
            if (record && record->clip.get() == clip) {
                // Lookups by clip must tell the default record from the listed one.
                defaultAnimation->SetOwnedClip(clip->Copy());
                // SetOwnedClip replaced the record's clip, so the pointer is read again; the lines
                // below must use the copy.
                clip = defaultAnimation->clip.get();
                break;
            }
        }
        // Both states get the same clip, as nothing is outgoing yet. The record is tied to State2,
        // where the general Play also leaves its incoming clip, so later position changes address
        // the right state.
        auto overrides = std::make_unique<engine::AnimatorOverrideController>(controller1.get());
        currentAnimationData = defaultAnimation;
        defaultAnimation->stateName = kState2;
        defaultAnimation->length = clip->length();
        (*overrides)[kState1] = clip;
        (*overrides)[kState2] = clip;
        animator->SetRuntimeAnimatorController(std::move(overrides));
        animator->Play(kState2, 0, defaultAnimation->time);
        if (overrideRootMotion) {
            animator->SetApplyRootMotion(defaultAnimation->applyRootMotion);
        }
        animator->SetSpeed(std::fabs(defaultAnimation->speed));
    }
    // The count is needed here because this first clip bypassed Play, which otherwise sets it;
    // with a count of 0 AdvanceClock fires no events.
    if (currentAnimationData->UseAnimationEvents) {
        animationEventsCount = static_cast<int>(currentAnimationData->ClsAnimationEvents.size());
    }
}

// ---------------------------------------------------------------------------------------------
// Plays

void MecanimControl::Play(const Record& target, float blendingTime, float normalizedTime, bool mirror) {
    if (!target || !target->clip) {
        return;
    }
    AnimationData& outgoing = *currentAnimationData;
    currentMirror = mirror;
    // A fresh override controller is built for each play around the base chosen by speed and
    // mirror. Both states must be filled before the controller is moved into the animator, since
    // the local pointer is empty afterwards.
    auto overrides =
        std::make_unique<engine::AnimatorOverrideController>(ControllerFor(target->speed, mirror));
    (*overrides)[kState1] = outgoing.clip.get();
    (*overrides)[kState2] = target->clip.get();

    // -1 means "not given" at two levels. With -1 in the call and -1 in the outgoing record, the
    // default of 0.15 applies; an outgoing value of 0.3 would win over it. A blend of 0 is a real
    // value and cuts straight to the new clip.
    if (blendingTime == -1.0f) {
        blendingTime = outgoing.transitionDuration;
        if (blendingTime == -1.0f) {
            blendingTime = defaultTransitionDuration;
        }
    }
    float divisor = SpeedDivisor(target->speed);
    animator->SetRuntimeAnimatorController(std::move(overrides));
    if (blendingTime > 0.0f) {
        // Restart the outgoing clip where the blend begins, then fade the incoming one in over it.
        outgoing.stateName = kState1;
        // This acts on currentAnimationData, so it has to run while that is still the outgoing
        // record and after its state name was switched to State1.
        SetCurrentClipPosition(normalizedTime);
        // Evaluates the animator without advancing time, so that the restart of State1 is in place
        // before the fade is requested.
        animator->Update(0.0f);
        animator->CrossFade(kState2, blendingTime / divisor, 0, normalizedTime);
    } else {
        animator->Play(kState2, 0, normalizedTime);
    }

    float clipLength = target->clip->length();
    // Going back to 0 lets EndCycle report a one-shot's end again and makes IsPlaying count a
    // finished Once record as playing.
    target->timesPlayed = 0;
    target->secondsPlayed = clipLength * normalizedTime / divisor;
    target->length = clipLength;
    if (overrideRootMotion) {
        animator->SetApplyRootMotion(target->applyRootMotion);
    }
    animator->SetSpeed(std::fabs(target->speed));

    // This assignment may drop the last owner of the outgoing record if it was removed from the
    // list, so the reference to it must not be used below. It comes before the notification so
    // that handlers see the new record as current.
    currentAnimationData = target;
    // Has to follow the blend branch: when a record replaces itself, as in SetMirror, that branch
    // has just set the same field to State1.
    target->stateName = kState2;
    OnAnimationBegin.Raise(*target);
    // Events are counted but not re-armed here; those already invoked stay silent until CrossFade
    // by name alone or a loop in EndCycle re-arms them.
    if (target->UseAnimationEvents) {
        animationEventsCount = static_cast<int>(target->ClsAnimationEvents.size());
    }
}

void MecanimControl::Play(std::string_view clipName) {
    Play(GetAnimationData(clipName), 0.0f, 0.0f, currentMirror);
}

// Undoes Pause or a temporary SetSpeed(float), since neither touches the record's own speed. The
// position is left alone.
void MecanimControl::Play() {
    animator->SetSpeed(std::fabs(currentAnimationData->speed));
}

void MecanimControl::Play(std::string_view clipName, bool mirror) {
    Play(GetAnimationData(clipName), 0.0f, 0.0f, mirror);
}

void MecanimControl::Play(const engine::AnimationClip* clip, bool mirror) {
    Play(GetAnimationData(clip), 0.0f, 0.0f, mirror);
}

void MecanimControl::Play(const engine::AnimationClip* clip) {
    Play(GetAnimationData(clip), 0.0f, 0.0f, currentMirror);
}

void MecanimControl::Play(const Record& record) {
    Play(record, currentMirror);
}

void MecanimControl::Play(const Record& record, bool mirror) {
    if (record) {
        // The record's own blend is passed on. If that is -1, the general Play takes the outgoing
        // record's blend next and then the default.
        Play(record, record->transitionDuration, 0.0f, mirror);
    }
}

void MecanimControl::Play(std::string_view clipName, float blendingTime, float normalizedTime, bool mirror) {
    Play(GetAnimationData(clipName), blendingTime, normalizedTime, mirror);
}

void MecanimControl::Play(const engine::AnimationClip* clip, float blendingTime, float normalizedTime,
                          bool mirror) {
    Play(GetAnimationData(clip), blendingTime, normalizedTime, mirror);
}

void MecanimControl::CrossFade(std::string_view clipName) {
    Record record = GetAnimationData(clipName);
    // Unlike the plays by name, an unknown name throws here, because the events must be reached
    // before Play could ignore a null record.
    AnimationData& data = Require(record);
    RearmEvents(data, static_cast<int>(data.ClsAnimationEvents.size()));
    Play(record, data.transitionDuration, 0.0f, currentMirror);
}

void MecanimControl::CrossFade(std::string_view clipName, float blendingTime) {
    Play(GetAnimationData(clipName), blendingTime, 0.0f, currentMirror);
}

void MecanimControl::CrossFade(std::string_view clipName, float blendingTime, float normalizedTime,
                               bool mirror) {
    Play(GetAnimationData(clipName), blendingTime, normalizedTime, mirror);
}

void MecanimControl::CrossFade(const engine::AnimationClip* clip, float blendingTime, float normalizedTime,
                               bool mirror) {
    Play(GetAnimationData(clip), blendingTime, normalizedTime, mirror);
}

void MecanimControl::CrossFade(const Record& record, float blendingTime, float normalizedTime, bool mirror) {
    Play(record, blendingTime, normalizedTime, mirror);
}

void MecanimControl::Stop() {
    // The lookup searches the list before the default record. With no default clip, the general
    // Play finds nothing to play and returns, so the current clip goes on.
    Play(GetAnimationData(defaultAnimation->clip.get()), defaultTransitionDuration, 0.0f, currentMirror);
}

// ---------------------------------------------------------------------------------------------
// Speed, wrap mode, mirror, position

void MecanimControl::Pause() {
    // The record keeps its speed, which is what Resume restores. AdvanceClock multiplies by the
    // animator's speed, so the clock stands still too.
    animator->SetSpeed(0.0f);
}

void MecanimControl::Resume() {
    animator->SetSpeed(std::fabs(currentAnimationData->speed));
}

void MecanimControl::SetSpeed(float speed) {
    animator->SetSpeed(std::fabs(speed));
}

void MecanimControl::SetSpeed(std::string_view clipName, float speed) {
    AnimationData& record = Require(GetAnimationData(clipName));
    // Both speeds are compared so that a paused animator is not skipped: with the record at 1 and
    // the animator at 0, asking for 1 sets the animator running again if that record is current.
    if (record.speed == speed && animator->speed() == speed) {
        return;
    }
    record.speed = speed;
    if (currentAnimationData.get() == &record) {
        // The animator gets the magnitude; the sign stays in the record, where ControllerFor uses
        // it at the next play.
        animator->SetSpeed(std::fabs(speed));
    }
}

void MecanimControl::SetSpeed(const engine::AnimationClip* clip, float speed) {
    AnimationData& record = Require(GetAnimationData(clip));
    record.speed = speed;
    if (currentAnimationData.get() == &record) {
        animator->SetSpeed(std::fabs(speed));
    }
}

float MecanimControl::GetSpeed() const {
    return animator->speed();
}

float MecanimControl::GetSpeed(std::string_view clipName) const {
    return Require(GetAnimationData(clipName)).speed;
}

float MecanimControl::GetSpeed(const engine::AnimationClip* clip) const {
    return Require(GetAnimationData(clip)).speed;
}

void MecanimControl::RestoreSpeed() {
    animator->SetSpeed(std::fabs(currentAnimationData->speed));
}

void MecanimControl::Rewind() {
    animator->SetSpeed(std::fabs(currentAnimationData->speed));
}

void MecanimControl::SetWrapMode(engine::WrapMode mode) {
    // Read by Awake and AddClip when they replace Default, so records already resolved keep their
    // mode.
    defaultWrapMode = mode;
}

void MecanimControl::SetWrapMode(const Record& record, engine::WrapMode mode) {
    AnimationData& data = Require(record);
    data.wrapMode = mode;
    if (engine::AnimationClip* clip = data.clip.get()) {
        clip->SetWrapMode(mode);
    }
}

void MecanimControl::SetWrapMode(const engine::AnimationClip* clip, engine::WrapMode mode) {
    SetWrapMode(GetAnimationData(clip), mode);
}

void MecanimControl::SetWrapMode(std::string_view clipName, engine::WrapMode mode) {
    SetWrapMode(GetAnimationData(clipName), mode);
}

void MecanimControl::SetMirror(bool toggle, float blendingTime, bool forceMirror) {
    if (toggle == currentMirror && !forceMirror) {
        return;
    }
    if (blendingTime == 0.0f) {
        blendingTime = defaultTransitionDuration;
    }
    // The position is read before Play resets the clock. This is a full play: OnAnimationBegin is
    // raised again and the play count returns to 0.
    Play(currentAnimationData, blendingTime, GetCurrentClipPosition(), toggle);
}

void MecanimControl::SetCurrentClipPosition(float normalizedTime, bool pause) {
    AnimationData& current = *currentAnimationData;
    animator->Play(current.stateName, 0, normalizedTime);
    // Keeps the emulated clock in step with the animator: position 0.25 of a 2 second clip sets it
    // to 0.5. Position 1 equals the length, so the next FixedUpdate goes to EndCycle. The play
    // count and the events' invoked flags are not changed.
    current.secondsPlayed = current.length * normalizedTime;
    if (pause) {
        Pause();
    }
}

float MecanimControl::GetCurrentClipPosition() const {
    return Normalized(*currentAnimationData);
}

int MecanimControl::GetCurrentClipPlayCount() const {
    return currentAnimationData->timesPlayed;
}

float MecanimControl::GetCurrentClipTime() const {
    return currentAnimationData->secondsPlayed;
}

const std::string& MecanimControl::GetCurrentClipName() const {
    return currentAnimationData->clipName;
}

float MecanimControl::GetCurrentClipLength() const {
    return currentAnimationData->length;
}

float MecanimControl::GetCurrentClipNormalizedTime() const {
    return Normalized(*currentAnimationData);
}

// ---------------------------------------------------------------------------------------------
// Lookups and the record list

MecanimControl::Record MecanimControl::GetAnimationData(std::string_view clipName) const {
    // List order decides between equal names: the first match hides later ones, and a listed
    // record hides a default record of the same name.
    for (const Record& record : animations) {
        if (record && record->clipName == clipName) {
            return record;
        }
    }
    if (defaultAnimation->clipName == clipName) {
        return defaultAnimation;
    }
    return nullptr;
}

MecanimControl::Record MecanimControl::GetAnimationData(const engine::AnimationClip* clip) const {
    for (const Record& record : animations) {
        // Compares pointers, not names, so a copy of a clip does not match its source. A null clip
        // matches a record that has none, which the general Play then refuses.
        if (record && record->clip.get() == clip) {
            return record;
        }
    }
    if (defaultAnimation->clip.get() == clip) {
        return defaultAnimation;
    }
    return nullptr;
}

bool MecanimControl::HasAnimationClip(std::string_view clipName) const {
    return GetAnimationData(clipName) != nullptr;
}

bool MecanimControl::HasAnimationClip(const engine::AnimationClip* clip) const {
    return GetAnimationData(clip) != nullptr;
}

bool MecanimControl::IsPlaying(std::string_view clipName, float weight) const {
    return IsPlaying(GetAnimationData(clipName), weight);
}

bool MecanimControl::IsPlaying(const engine::AnimationClip* clip, float weight) const {
    return IsPlaying(GetAnimationData(clip), weight);
}

bool MecanimControl::IsPlaying(const Record& record, float weight) const {
    if (!record || !currentAnimationData) {
        return false;
    }
    if (record == currentAnimationData) {
        // The weight is not consulted for the current record. A looping record counts as playing
        // after any number of cycles, and so does a finished one whose mode is not Once.
        return !(record->wrapMode == engine::WrapMode::Once && record->timesPlayed > 0);
    }
    for (const engine::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(0)) {
        if (info.clip != nullptr && info.clip == record->clip.get() && info.weight >= weight) {
            return true;
        }
    }
    return false;
}

void MecanimControl::AddClip(const engine::AnimationClip* clip, const std::string& newName) {
    AddClip(clip, newName, 1.0f, defaultWrapMode);
}

void MecanimControl::AddClip(const engine::AnimationClip* clip, const std::string& newName, float speed,
                             engine::WrapMode wrapMode) {
    // A duplicate is added behind the existing record, so lookups by that name go on finding the
    // older one until it is removed.
    if (GetAnimationData(newName)) {
        engine::Log::Warning("An animation with the name '" + newName + "' already exists.");
    }
    if (clip == nullptr) {
        engine::Log::Warningf("MecanimControl on '{}': no clip to add as '{}'", name(), newName);
        return;
    }
    if (wrapMode == engine::WrapMode::Default) {
        wrapMode = defaultWrapMode;
    }
    auto record = std::make_shared<AnimationData>();
    // Renaming and changing the wrap mode must not alter the caller's clip, hence the copy. The
    // record holds that copy, so a lookup with the caller's pointer does not find this record.
    std::unique_ptr<engine::AnimationClip> copy = clip->Copy();
    copy->SetName(newName);
    copy->SetWrapMode(wrapMode);
    record->SetOwnedClip(std::move(copy));
    record->clipName = newName;
    record->speed = speed;
    record->wrapMode = wrapMode;
    record->length = clip->length();
    // -1 marks the blend as not given, so a play away from this record without a blend of its own
    // uses defaultTransitionDuration.
    record->transitionDuration = -1.0f;
    animations.push_back(std::move(record));
}

void MecanimControl::RemoveClip(std::string_view clipName) {
    // Searches the list alone, so the default record cannot be removed this way. If nothing
    // matches, nothing happens.
    auto it = std::find_if(animations.begin(), animations.end(),
                           [&](const Record& r) { return r && r->clipName == clipName; });
    if (it != animations.end()) {
        animations.erase(it);
    }
}

void MecanimControl::RemoveClip(const engine::AnimationClip* clip) {
    auto it = std::find_if(animations.begin(), animations.end(),
                           [&](const Record& r) { return r && r->clip.get() == clip; });
    if (it != animations.end()) {
        animations.erase(it);
    }
}

// Fills in the default record without starting it. Its length is not set here; Start and the
// general Play take that from the clip. A null clip keeps the clip already there, while the name,
// speed and other settings still change.
void MecanimControl::SetDefaultClip(const engine::AnimationClip* clip, const std::string& clipName,
                                    float speed, engine::WrapMode wrapMode, float time, bool mirror) {
    (void)mirror;
    if (clip != nullptr) {
        std::unique_ptr<engine::AnimationClip> copy = clip->Copy();
        copy->SetWrapMode(wrapMode);
        defaultAnimation->SetOwnedClip(std::move(copy));
    }
    defaultAnimation->clipName = clipName;
    defaultAnimation->transitionDuration = -1.0f;
    defaultAnimation->wrapMode = wrapMode;
    defaultAnimation->time = time;
    defaultAnimation->speed = speed;
    defaultAnimation->secondsPlayed = time;
}

// ---------------------------------------------------------------------------------------------
// The emulated clock

void MecanimControl::FixedUpdate() {
    if (!currentAnimationData || !currentAnimationData->clip) {
        return;
    }
    AnimationData& current = *currentAnimationData;
    // Exact comparison works because AdvanceClock caps the clock with std::min, which yields the
    // length itself. The end is handled one step after it is reached, so events placed at the very
    // end fire before EndCycle re-arms them.
    if (current.secondsPlayed != current.length) {
        AdvanceClock(current);
        return;
    }
    EndCycle(current);
}

void MecanimControl::AdvanceClock(AnimationData& current) {
    float speed = animator->speed();
    // A step of 0.02 at speed 1.5 adds 0.03. With a length of 1, a clock at 0.99 would reach 1.02
    // and is held at 1. The cap also pulls back a start value that lies beyond a short clip's end.
    current.secondsPlayed =
        std::min(current.secondsPlayed + engine::Time::fixedDeltaTime() * speed, current.length);
    // A paused controller fires nothing, not even the events its clock already stands on: a frozen
    // creature must not deliver its bite.
    if (speed <= 0.0f || !current.UseAnimationEvents || animationEventsCount < 1) {
        return;
    }
    float position = Normalized(current);
    // Runs to the count taken at the start of the play, so events appended meanwhile wait for the
    // next one.
    for (int i = 0; i < animationEventsCount; ++i) {
        AnimationData::ClassAnimationEvents& event =
            current.ClsAnimationEvents.at(static_cast<std::size_t>(i));
        // EventTime is compared with the normalized position, and the test is "reached", not
        // "equal", so an event lying between two steps fires on the later one. The flag keeps it
        // from firing again on the following steps.
        if (!event.IsEventInvoked && position >= event.EventTime) {
            event.CallEvent.Invoke();
            event.IsEventInvoked = true;
        }
    }
}

void MecanimControl::EndCycle(AnimationData& current) {
    engine::WrapMode mode = current.clip->wrapMode();
    if (mode == engine::WrapMode::Loop || mode == engine::WrapMode::PingPong) {
        // Raised before the count goes up: at the end of the first cycle a handler still reads 0
        // from timesPlayed.
        OnAnimationLoop.Raise(current);
        current.timesPlayed += 1;
        if (current.UseAnimationEvents) {
            RearmEvents(current, animationEventsCount);
        }
        if (mode == engine::WrapMode::PingPong) {
            SetSpeed(current.clipName, -current.speed);
        }
        // Restarts picture and clock together. Without this the clock would stay at the length and
        // a loop would be reported on every physics step.
        SetCurrentClipPosition(0.0f);
        return;
    }
    if (current.timesPlayed != 0) {
        return; // a one-shot end is reported once; the clip then holds or has handed over
    }
    // The count is still 0 during the notification, so a handler asking IsPlaying about a Once
    // record that is current gets true.
    OnAnimationEnd.Raise(current);
    current.timesPlayed = 1;
    // The return to the default clip is for Once clips. Another non-repeating mode with alwaysPlay
    // set takes neither branch and leaves the animator's speed alone. If the default record is
    // itself a Once clip, Play resets its count and it starts over.
    if (mode == engine::WrapMode::Once && alwaysPlay) {
        Play(defaultAnimation, 0.0f, 0.0f, currentMirror);
    } else if (!alwaysPlay) {
        animator->SetSpeed(0.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Debug overlay

std::vector<std::string> MecanimControl::DebugLines() const {
    std::vector<std::string> lines;
    std::vector<engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const engine::AnimatorClipInfo& info = clips[i];
        if (info.clip == nullptr) {
            continue;
        }
        // The first clip is paired with the current state and later ones with the state being
        // blended to, so the normalized time shown follows that pairing.
        engine::AnimatorStateInfo state =
            i == 0 ? animator->GetCurrentAnimatorStateInfo(0) : animator->GetNextAnimatorStateInfo(0);
        lines.push_back(info.clip->name());
        lines.push_back("-Wrap Mode: " + WrapModeName(info.clip->wrapMode()));
        lines.push_back(std::string("-Is Playing: ") + BoolText(IsPlaying(info.clip)));
        lines.push_back(fmt::format("-Blend Weight: {}", info.weight));
        lines.push_back(fmt::format("-Normalized Time: {}", state.normalizedTime));
        lines.push_back(fmt::format("-Length: {}", info.clip->length()));
        lines.push_back("----");
    }
    const AnimationData& current = *currentAnimationData;
    lines.push_back("--Current Animation Data--");
    lines.push_back("-Current Clip Name: " + current.clipName);
    lines.push_back(fmt::format("-Current Speed: {}", current.speed));
    lines.push_back(fmt::format("-Times Played: {}", current.timesPlayed));
    lines.push_back(fmt::format("-Seconds Played: {}", current.secondsPlayed));
    lines.push_back(fmt::format("-Emul. Normalized: {}", current.secondsPlayed / current.length));
    lines.push_back(fmt::format("-Lengh: {}", current.length));
    return lines;
}

void MecanimControl::OnGUI() {
    if (!debugMode) {
        return;
    }
    // Each clip takes 7 lines and the current record 7 more. Two blending clips make 21 lines of
    // 18, ending at 60 + 378 = 438, just inside the box's lower edge at 440. More clips would run
    // past it.
    constexpr float kBoxWidth = 340.0f;
    constexpr float kBoxHeight = 400.0f;
    constexpr float kBoxTop = 40.0f;
    constexpr float kContentRight = 330.0f;
    constexpr float kContentTop = 60.0f;
    constexpr float kLineHeight = 18.0f;
    float screenWidth = static_cast<float>(engine::Screen::width());
    engine::GUI::Box(engine::Rect(screenWidth - kBoxWidth, kBoxTop, kBoxWidth, kBoxHeight), "Animation Data");
    float y = kContentTop;
    for (const std::string& line : DebugLines()) {
        // On a screen 1920 wide the box spans 1580 to 1920 and the labels 1590 to 1910, which
        // leaves a margin of 10 on both sides.
        engine::GUI::Label(engine::Rect(screenWidth - kContentRight, y, kContentRight - 10.0f, kLineHeight),
                           line);
        y += kLineHeight;
    }
}
