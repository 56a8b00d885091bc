#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "player/AnimationData.h"
#include "player/AnimationNotification.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class RuntimeAnimatorController;
} // namespace engine

// Plays a model's named clips through the animator without a hand-made state graph per model. Every
// play re-points the two states of a generic controller ("State1" the outgoing clip, "State2" the
// incoming one) and cross-fades between them. Beside the animator's own clock it keeps an emulated
// clock per record, advanced each physics step by the animator's speed, which detects the end of a
// cycle and fires the record's timed clip events. Guns and creatures play their clips through it by
// name. It adds an animator to its object when there is none.
class MecanimControl : public engine::Behaviour {
public:
    // A record as the controller holds it: shared, so the current record stays valid while the
    // lists change.
    using Record = std::shared_ptr<AnimationData>;

    // Names of the two generic states every play re-points.
    static constexpr const char* kState1 = "State1";
    static constexpr const char* kState2 = "State2";

    // Raised with the record that starts playing.
    static AnimationNotification OnAnimationBegin;
    // Raised with a non-repeating record that reaches its end (once per start).
    static AnimationNotification OnAnimationEnd;
    // Raised with a repeating record each time it starts its next cycle.
    static AnimationNotification OnAnimationLoop;

    // The default clip record, played at the first frame and by Stop.
    Record defaultAnimation = std::make_shared<AnimationData>();
    // The model's clip records.
    std::vector<Record> animations;
    // Shows the debug overlay.
    bool debugMode = false;
    // At the end of a Once clip, return to the default clip instead of holding the last frame.
    bool alwaysPlay = false;
    // Copy each played record's root-motion flag to the animator.
    bool overrideRootMotion = false;
    // Blend time (seconds) when neither the call nor the outgoing record gives one.
    float defaultTransitionDuration = 0.15f;
    // Replaces Default wrap modes of the records.
    engine::WrapMode defaultWrapMode = engine::WrapMode::Loop;
    // The animator on the same object.
    engine::Ref<engine::Animator> animator;
    // Not read by the controller.
    int state1Hash = 0;
    int state2Hash = 0;
    // The generic controllers: not mirrored / mirrored, for records of speed above 0 (1, 2) and of
    // speed 0 or below (3, 4). Loaded by name at creation.
    engine::Ref<engine::RuntimeAnimatorController> controller1;
    engine::Ref<engine::RuntimeAnimatorController> controller2;
    engine::Ref<engine::RuntimeAnimatorController> controller3;
    engine::Ref<engine::RuntimeAnimatorController> controller4;
    // The record now playing.
    Record currentAnimationData;
    // Whether the current play is mirrored.
    bool currentMirror = false;
    // Timed events of the current record, counted when it started.
    int animationEventsCount = 0;

    // Plays the named record at once from its start, keeping the mirror.
    void Play(std::string_view clipName);
    // Resumes: the animator runs at the current record's speed again.
    void Play();
    // Plays the named record (or the record of `clip`) at once from its start with the given mirror.
    void Play(std::string_view clipName, bool mirror);
    void Play(const engine::AnimationClip* clip, bool mirror);
    // Plays the record of `clip` at once from its start, keeping the mirror.
    void Play(const engine::AnimationClip* clip);
    // Plays `record` with its own blend time from its start; the mirror is kept unless given.
    void Play(const Record& record);
    void Play(const Record& record, bool mirror);
    // The general play: blend (-1 = the outgoing record's, else the default), start position
    // (normalized) and mirror.
    void Play(std::string_view clipName, float blendingTime, float normalizedTime, bool mirror);
    void Play(const engine::AnimationClip* clip, float blendingTime, float normalizedTime, bool mirror);
    void Play(const Record& record, float blendingTime, float normalizedTime, bool mirror);

    // Re-arms every timed event of the named record, then plays it from its start with its own blend
    // time, keeping the mirror. The record must exist.
    void CrossFade(std::string_view clipName);
    // Plays the named record from its start with the given blend, keeping the mirror; its events
    // stay as an earlier play left them.
    void CrossFade(std::string_view clipName, float blendingTime);
    // The general play, as Play.
    void CrossFade(std::string_view clipName, float blendingTime, float normalizedTime, bool mirror);
    void CrossFade(const engine::AnimationClip* clip, float blendingTime, float normalizedTime, bool mirror);
    void CrossFade(const Record& record, float blendingTime, float normalizedTime, bool mirror);

    // Freezes the picture and the emulated clock (animator speed 0).
    void Pause();
    // Runs the animator at the current record's speed again.
    void Resume();
    // Sets the animator's speed to the absolute value of `speed`; the record is unchanged.
    void SetSpeed(float speed);
    // Sets a record's speed (the name form only when the record's or the animator's speed differs);
    // when that record plays, the animator takes the absolute value.
    void SetSpeed(std::string_view clipName, float speed);
    void SetSpeed(const engine::AnimationClip* clip, float speed);
    // The animator's speed.
    float GetSpeed() const;
    // A record's speed.
    float GetSpeed(std::string_view clipName) const;
    float GetSpeed(const engine::AnimationClip* clip) const;
    // Both run the animator at the current record's speed again.
    void RestoreSpeed();
    void Rewind();
    // Sets the wrap mode that replaces Default.
    void SetWrapMode(engine::WrapMode mode);
    // Sets a record's wrap mode and its clip's.
    void SetWrapMode(const Record& record, engine::WrapMode mode);
    void SetWrapMode(const engine::AnimationClip* clip, engine::WrapMode mode);
    void SetWrapMode(std::string_view clipName, engine::WrapMode mode);
    // Replays the current record mirrored as `toggle`, at its current position, when that differs
    // from the current mirror or `forceMirror` is set; a blend of 0 means the default blend.
    void SetMirror(bool toggle, float blendingTime = 0.0f, bool forceMirror = false);
    // Whether the current play is mirrored.
    bool GetMirror() const { return currentMirror; }

    // Restarts the current record's state at `normalizedTime` and sets its clock to match; with
    // `pause`, freezes it there.
    void SetCurrentClipPosition(float normalizedTime, bool pause = false);
    // The current record's emulated position, normalized.
    float GetCurrentClipPosition() const;
    // The current record.
    Record GetCurrentAnimationData() const { return currentAnimationData; }
    // Completed cycles of the current record.
    int GetCurrentClipPlayCount() const;
    // The current record's clock in seconds.
    float GetCurrentClipTime() const;
    // The current record's name.
    const std::string& GetCurrentClipName() const;
    // The current record's clip length in seconds.
    float GetCurrentClipLength() const;
    // The current record's clock over its length.
    float GetCurrentClipNormalizedTime() const;

    // The first record of `animations` with that name or clip, else the default record when it
    // matches, else none.
    Record GetAnimationData(std::string_view clipName) const;
    Record GetAnimationData(const engine::AnimationClip* clip) const;
    // Whether GetAnimationData finds a record.
    bool HasAnimationClip(std::string_view clipName) const;
    bool HasAnimationClip(const engine::AnimationClip* clip) const;
    // The current record plays unless it is a Once record that completed a cycle; another record
    // plays while the animator blends its clip in with at least `weight`.
    bool IsPlaying(std::string_view clipName, float weight = 0.0f) const;
    bool IsPlaying(const engine::AnimationClip* clip, float weight = 0.0f) const;
    bool IsPlaying(const Record& record, float weight = 0.0f) const;

    // Appends a record playing a copy of `clip` called `newName` (warns, and adds it all the same,
    // when the name exists). The short form uses speed 1 and the default wrap mode.
    void AddClip(const engine::AnimationClip* clip, const std::string& newName);
    void AddClip(const engine::AnimationClip* clip, const std::string& newName, float speed,
                 engine::WrapMode wrapMode);
    // Removes the first record with that name or clip.
    void RemoveClip(std::string_view clipName);
    void RemoveClip(const engine::AnimationClip* clip);
    // Makes the default record play a copy of `clip`; `mirror` has no effect.
    void SetDefaultClip(const engine::AnimationClip* clip, const std::string& name, float speed,
                        engine::WrapMode wrapMode, float time, bool mirror);
    // Plays the default record from its start with the default blend, keeping the mirror.
    void Stop();

    // The debug overlay's text, line by line (the per-clip entries of layer 0, then the current
    // record).
    std::vector<std::string> DebugLines() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;

private:
    // The controller asset for a play of `speed`, mirrored or not.
    engine::RuntimeAnimatorController* ControllerFor(float speed, bool mirror) const;
    // Re-arms the first `count` events of `record`.
    static void RearmEvents(AnimationData& record, int count);
    // The record or a MissingReference.
    static AnimationData& Require(const Record& record);
    // Advances the current record's clock and fires its due events.
    void AdvanceClock(AnimationData& current);
    // Handles the end of a cycle of the current record.
    void EndCycle(AnimationData& current);
};
