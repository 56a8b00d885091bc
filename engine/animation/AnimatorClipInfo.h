#pragma once

namespace engine {

class AnimationClip;

// One clip an animator layer is playing and how much it counts in the blend.
struct AnimatorClipInfo {
    // The clip (valid for the frame it was asked in).
    AnimationClip* clip = nullptr;
    // Blend weight, 0..1; the weights of a layer's clips sum to 1.
    float weight = 0.0f;
};

} // namespace engine
