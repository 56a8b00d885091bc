#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {

// Seedable pseudo-random numbers for gameplay, drawn from one global stream (xoshiro128**). The integer
// sequence, value() and the rejection-sampled shapes are bit-identical on every machine for a given seed;
// the stream starts from a fixed seed unless InitState is called.
class Random {
public:
    // The generator's whole state; save and restore it to replay a sequence.
    struct State {
        std::array<std::uint32_t, 4> words{}; // xoshiro128** state, never all zero
        bool operator==(const State&) const = default;
    };

    // Restarts the stream from `seed`.
    static void InitState(int seed);
    // The current state, for SetState.
    static State state();
    // Resumes from a saved state (an all-zero state, which the generator cannot leave, restarts from seed 0).
    static void SetState(const State& state);

    // An int in [minInclusive, maxExclusive), uniformly; minInclusive when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // A float between the bounds, both included; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both included.
    static float value();
    // A point uniformly inside the unit disc.
    static Vector2 insideUnitCircle();
    // A point uniformly inside the unit ball.
    static Vector3 insideUnitSphere();
    // A unit vector, uniformly over the sphere.
    static Vector3 onUnitSphere();
    // A random rotation; cheap, not evenly spread over all rotations.
    static Quaternion rotation();
    // A random rotation evenly spread over all rotations.
    static Quaternion rotationUniform();
    // A colour from hue, saturation, value and alpha each drawn uniformly in its range.
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f);
    // The next 32 raw bits of the stream.
    static std::uint32_t NextUInt();
};

} // namespace engine
