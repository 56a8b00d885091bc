/*
 * Ties a state's timing to its clip: the length is read through the clip reference on every call,
 * so a state without a clip reports 0 for length and normalized time.
 */
#include "engine/animation/AnimationState.h"

#include "engine/math/Mathf.h"

namespace engine {

AnimationState::AnimationState(std::string name, AnimationClip* clip) : name_(std::move(name)), clip_(clip) {
    if (clip != nullptr) {
        wrapMode_ = clip->wrapMode();
    }
}

void AnimationState::SetWeight(float weight) {
    weight_ = Mathf::Clamp01(weight);
    // A weight set by hand ends a running fade, which would otherwise go on moving it.
    fading_ = false;
}

float AnimationState::length() const {
    AnimationClip* c = clip_.get();
    return c != nullptr ? c->length() : 0.0f;
}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.0f ? time_ / len : 0.0f;
}

} // namespace engine
