#pragma once

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorStateInfo.h"

#include <vector>

namespace engine {

class AnimationClip;
class AnimationPose;
class AnimatorParameters;
class RuntimeAnimatorController;
struct AnimatorState;
struct AnimatorStateTransition;

// The state machine of one animator layer: the state it plays and its time, a cross-fade to a next
// state, the Play or CrossFade waiting for the next update, and the transitions taken by parameters.
// Times are clip seconds; the layer asks the controller for states and clips on every use, so changes
// to an override controller's clips show at once.
class AnimatorLayerPlayer {
public:
    explicit AnimatorLayerPlayer(int layer) : layer_(layer) {}

    // Back to the layer's default state at time 0, with no transition and nothing pending.
    void Reset(const RuntimeAnimatorController& controller);
    // Plays `state` at `normalizedTime` on the next update (-infinity: keep it going if it plays, else from
    // 0).
    void RequestPlay(int state, float normalizedTime);
    // Cross-fades to `state` on the next update, over `duration` (seconds when `fixedDuration`, else a
    // fraction of the current state's length), starting it at `offset` (seconds when `fixedOffset`, else
    // normalized).
    void RequestCrossFade(int state, float duration, bool fixedDuration, float offset, bool fixedOffset);
    // Applies what is pending, advances by `deltaTime` (already times the animator's speed) and takes a
    // transition whose conditions hold.
    void Update(const RuntimeAnimatorController& controller, AnimatorParameters& parameters, float deltaTime);

    AnimatorStateInfo currentInfo(const RuntimeAnimatorController& controller) const;
    AnimatorStateInfo nextInfo(const RuntimeAnimatorController& controller) const;
    bool inTransition() const { return inTransition_; }
    // The playing clips and their blend weights: the outgoing one first during a cross-fade.
    void AppendCurrentClips(const RuntimeAnimatorController& controller,
                            std::vector<AnimatorClipInfo>& out) const;
    void AppendNextClips(const RuntimeAnimatorController& controller,
                         std::vector<AnimatorClipInfo>& out) const;
    // Adds the playing clips to `pose`, scaled by `weight`.
    void AddPose(const RuntimeAnimatorController& controller, AnimationPose& pose, float weight) const;

    // The layer's blend weight.
    float weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }

private:
    struct Playback {
        int state = -1;
        float time = 0.0f; // seconds into the clip
        // Where each curve of the clip was sampled last (see AnimationPose::Add): goes with the playback.
        mutable std::vector<int> segments;
    };
    struct Request {
        enum class Kind { None, Play, CrossFade } kind = Kind::None;
        int state = -1;
        float duration = 0.0f;
        bool fixedDuration = true;
        float offset = 0.0f;
        bool fixedOffset = false;
    };

    const AnimatorState* StateAt(const RuntimeAnimatorController& controller, int state) const;
    AnimationClip* ClipAt(const RuntimeAnimatorController& controller, int state) const;
    float ClipLength(const RuntimeAnimatorController& controller, int state) const;
    bool Loops(const RuntimeAnimatorController& controller, int state) const;
    float Normalized(const RuntimeAnimatorController& controller, const Playback& p) const;
    AnimatorStateInfo Info(const RuntimeAnimatorController& controller, const Playback& p) const;
    float TransitionWeight() const;

    void Apply(const RuntimeAnimatorController& controller, const Request& request);
    void Advance(const RuntimeAnimatorController& controller, Playback& p, float deltaTime) const;
    // Takes the first transition whose conditions and exit time hold; `previous` is the normalized time
    // before this update.
    void TakeTransition(const RuntimeAnimatorController& controller, AnimatorParameters& parameters,
                        float previous);
    bool Ready(const RuntimeAnimatorController& controller, const AnimatorParameters& parameters,
               const AnimatorStateTransition& transition, float previous) const;

    int layer_;
    Playback current_;
    Playback next_;
    bool inTransition_ = false;
    float duration_ = 0.0f; // seconds of the running cross-fade
    float elapsed_ = 0.0f;
    Request pending_;
    float weight_ = 1.0f;
};

} // namespace engine
