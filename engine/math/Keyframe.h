#pragma once

namespace engine {

// One key of an AnimationCurve: a value at a time, with the curve's slope arriving and leaving.
// An infinite tangent makes the curve hold the value until the next key (a step).
struct Keyframe {
    float time = 0.0f;       // when, in the curve's time units (usually seconds)
    float value = 0.0f;      // the curve's value at `time`
    float inTangent = 0.0f;  // slope (value per time unit) arriving at this key
    float outTangent = 0.0f; // slope leaving this key

    // A key at time 0 with value 0 and flat tangents.
    constexpr Keyframe() = default;
    // A key with flat tangents.
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    // A key with the given tangents.
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

} // namespace engine
