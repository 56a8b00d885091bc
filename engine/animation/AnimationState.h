#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Animation;

// How one clip plays in a legacy Animation: its time, speed, weight and wrap mode. The Animation owns
// its states; a pointer to one stays valid as long as the Animation lives (removed clips included).
class AnimationState {
public:
    AnimationState(std::string name, AnimationClip* clip);

    // The name the state is played by.
    const std::string& name() const { return name_; }
    // The clip it plays (nullptr once the clip asset is gone).
    AnimationClip* clip() const { return clip_.get(); }

    // True while the state plays; enabling it plays it from its time at its weight.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Blend weight, 0..1 (set to 1 by Play, moved by CrossFade).
    float weight() const { return weight_; }
    void SetWeight(float weight);
    // Playback speed: 1 normal, 2 double, negative backwards.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Seconds played; it keeps growing past the length for looping modes.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    // Time as a fraction of the length (1 = one whole clip).
    float normalizedTime() const;
    void SetNormalizedTime(float normalized) { time_ = normalized * length(); }
    // The clip's length in seconds.
    float length() const;
    // What happens at the end of the clip; Default falls back to the Animation's mode, then to Once.
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    // Blending layer: Play and CrossFade in StopSameLayer mode stop only states of the same layer.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

private:
    friend class Animation;

    std::string name_;
    Ref<AnimationClip> clip_;
    bool enabled_ = false;
    float weight_ = 0.0f;
    float speed_ = 1.0f;
    float time_ = 0.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    int layer_ = 0;

    // Cross-fade: the weight moves towards fadeTarget_ by fadeRate_ per second while fading_.
    bool fading_ = false;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;
    bool stopWhenFaded_ = false;

    // Queued copies made by PlayQueued.
    AnimationState* source_ = nullptr; // the state this is a queued copy of, nullptr for a named state
    bool waiting_ = false;             // queued, not started yet
    bool stopOthersInLayer_ = true;    // PlayMode of the queued play

    // Where each curve of the clip was sampled last (see AnimationPose::Add).
    mutable std::vector<int> segments_;
};

} // namespace engine
