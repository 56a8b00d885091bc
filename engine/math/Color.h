#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// An RGBA colour with float components, normally in [0, 1] (HDR colours may exceed 1).
struct Color {
    float r = 0.0f; // red
    float g = 0.0f; // green
    float b = 0.0f; // blue
    float a = 1.0f; // alpha, 1 is opaque

    // Opaque black.
    constexpr Color() = default;
    // A colour from its components; alpha defaults to opaque.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Component-wise arithmetic (alpha included) and scaling.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    // Approximate equality: the squared RGBA distance is below 1e-10.
    constexpr bool operator==(const Color& o) const {
        Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The largest of r, g and b.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // This sRGB (gamma) colour in linear light; alpha unchanged.
    Color linear() const;
    // This linear colour encoded as sRGB (gamma); alpha unchanged.
    Color gamma() const;

    // From `a` to `b` by `t` limited to [0, 1].
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // From `a` to `b` by `t`, extrapolating outside [0, 1].
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
    // An opaque colour from hue, saturation and value in [0, 1] (hue wraps). With `hdr` false the result is
    // limited to [0, 1]; with it, a value above 1 gives brighter components.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Hue, saturation and value in [0, 1] of a colour's r, g, b (hue 0 for greys).
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    static const Color white;   // (1, 1, 1)
    static const Color black;   // (0, 0, 0)
    static const Color red;     // (1, 0, 0)
    static const Color green;   // (0, 1, 0)
    static const Color blue;    // (0, 0, 1)
    static const Color yellow;  // (1, 0.92, 0.016), a warmer yellow than pure (1, 1, 0)
    static const Color cyan;    // (0, 1, 1)
    static const Color magenta; // (1, 0, 1)
    static const Color gray;    // (0.5, 0.5, 0.5)
    static const Color grey;    // same as gray
    static const Color clear;   // (0, 0, 0, 0), fully transparent
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Scalar times colour.
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

} // namespace engine
