#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace engine {

// An RGBA colour with 8-bit components (0 to 255), as stored in textures and vertex colours.
struct Color32 {
    std::uint8_t r = 0;   // red
    std::uint8_t g = 0;   // green
    std::uint8_t b = 0;   // blue
    std::uint8_t a = 255; // alpha, 255 is opaque

    // Opaque black.
    constexpr Color32() = default;
    // A colour from its components.
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // A float colour limited to [0, 1] and rounded to the nearest step of 1/255.
    Color32(const Color& c);
    // The float colour, each component divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Exact equality of the four bytes.
    constexpr bool operator==(const Color32&) const = default;

    // From `a` to `b` by `t` limited to [0, 1], rounded to the nearest step.
    static Color32 Lerp(const Color32& a, const Color32& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // From `a` to `b` by `t`, extrapolating outside [0, 1] (components saturate at 0 and 255).
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);
};

} // namespace engine
