#pragma once

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/LogOnce.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationPose;

// Which states a Play or CrossFade stops.
enum class PlayMode {
    StopSameLayer = 0, // the states of the played state's layer
    StopAll = 4        // every state
};

// When a PlayQueued clip starts.
enum class QueueMode {
    CompleteOthers = 0, // once every other state (of its layer, with StopSameLayer) has stopped
    PlayNow = 2         // at once, on a copy of the state, so a clip can be restarted over itself
};

// The legacy clip player: named clips, each played through an AnimationState, with cross-fades and a
// queue. It advances by game time each frame, after Update and the routines.
class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    // The default clip, played by Play() and, with playAutomatically, at start.
    AnimationClip* clip() const { return clip_.get(); }
    // Sets the default clip (adding a state of the clip's name when none holds it).
    void SetClip(AnimationClip* clip);
    // Whether the default clip plays when the component starts.
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }
    // Wrap mode for states whose own mode is Default; setting it sets every state's mode too.
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode);
    // True while any state plays.
    bool isPlaying() const;

    // Adds `clip` as a state called `newName` (an existing state of that name gets the new clip).
    void AddClip(AnimationClip* clip, std::string newName);
    // Removes the state called `name`.
    void RemoveClip(std::string_view name);
    // Removes every state playing `clip`.
    void RemoveClip(const AnimationClip* clip);
    // The clip of the state called `name`, or nullptr.
    AnimationClip* GetClip(std::string_view name) const;
    // Number of named states (queued copies not counted).
    int GetClipCount() const;
    // The state called `name` (a named state or a queued copy), or nullptr.
    AnimationState* operator[](std::string_view name) const;
    // The named states, in the order they were added.
    std::vector<AnimationState*> states() const;

    // Plays the default clip; false when there is none.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    // Plays the state at full weight from its current time, stopping others as `mode` says; false (logged
    // once) when there is no such state.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in to weight 1 and the others (as `mode` says) out to 0 over `fadeLength` seconds;
    // faded-out states stop.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Plays a copy of the state ("<name> - Queued Clone") after the others complete or at once; returns the
    // copy (valid as long as this component), or nullptr when there is no such state.
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    // Stops every state (rewinding it) and drops the queue.
    void Stop();
    // Stops the state called `name` and its queued copies.
    void Stop(std::string_view name);
    // Rewinds every state to time 0.
    void Rewind();
    // Rewinds the state called `name`.
    void Rewind(std::string_view name);
    // True while the state called `name` (or a queued copy of it) plays.
    bool IsPlaying(std::string_view name) const;
    // Poses the object as the playing states are now, without advancing time.
    void Sample();

    // Internal: advances the states by `deltaTime` seconds (called by the animation service each frame).
    void Advance(float deltaTime);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationBindings bindings_; // the children the clips' curves move
    AnimationState* Find(std::string_view name) const;
    AnimationState* FindOrWarn(std::string_view name);
    void StopState(AnimationState& state);
    // Stops (or, with a fade, fades out) the states other than `keep` that `mode` covers.
    void StopOthers(const AnimationState& keep, bool sameLayerOnly, float fadeLength);
    void StartQueued(AnimationState& state);
    bool OthersPlaying(const AnimationState& state) const;
    WrapMode EffectiveWrap(const AnimationState& state) const;
    void AddToPose(AnimationPose& pose, const AnimationState& state, float time) const;

    Ref<AnimationClip> clip_;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<std::unique_ptr<AnimationState>> states_;  // named states, in order
    std::vector<std::unique_ptr<AnimationState>> copies_;  // queued copies, reused once idle
    std::vector<std::unique_ptr<AnimationState>> retired_; // removed states, kept so pointers stay valid
    std::vector<AnimationState*> queue_;                   // waiting copies, in queue order
    LogOnce warnings_;
};

} // namespace engine
