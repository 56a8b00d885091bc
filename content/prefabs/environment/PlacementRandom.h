#pragma once

#include <cstdint>

namespace hunt::content::prefabs {

// A small seeded generator for laying out a map's props. It keeps its own state, so building an
// environment gives the same map every time and never moves the game's own random numbers.
class PlacementRandom {
public:
    // A generator starting from `seed`.
    explicit PlacementRandom(std::uint32_t seed) : state_((seed * 2654435761u + 0x9E3779B9u) | 1u) {}

    // The next value in [0, 1).
    float Value() {
        // xorshift32 (never reaches 0 from a non-zero state).
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    // The next value in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::uint32_t state_;
};

} // namespace hunt::content::prefabs
