#pragma once

#include <string_view>

namespace engine {

// What an animator layer is playing, as GetCurrentAnimatorStateInfo reports it.
struct AnimatorStateInfo {
    // Animator::StringToHash of "<layer>.<state>".
    int fullPathHash = 0;
    // Animator::StringToHash of the state's name.
    int shortNameHash = 0;
    // Progress in clip lengths: the whole part counts loops; a non-looping state holds at 1 once done.
    float normalizedTime = 0.0f;
    // Duration of one pass in seconds (the clip's length over the state's speed).
    float length = 0.0f;
    // The state's speed.
    float speed = 0.0f;
    // Factor on the state's speed (always 1: no parameter drives it).
    float speedMultiplier = 1.0f;
    // True when the state's clip loops (Loop or PingPong).
    bool loop = false;

    // True when `name` is the state's name or its full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const;
};

} // namespace engine
