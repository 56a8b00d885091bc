/*
 * Converts float colours to bytes and blends byte colours, passing each component through ToByte
 * for rounding and saturation.
 */
#include "engine/math/Color32.h"

namespace engine {
namespace {

// A byte from a value in [0, 255]: out-of-range values saturate, NaN gives 0.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::RoundToInt(value), 0, 255));
}

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Blending in float lets extrapolation overshoot before saturating: 200 to 250 at t = 2 gives
    // 300, stored as 255.
    return ToByte(Mathf::LerpUnclamped(static_cast<float>(a), static_cast<float>(b), t));
}

} // namespace

Color32::Color32(const Color& c)
    : r(ToByte(Mathf::Clamp01(c.r) * 255.0f)), g(ToByte(Mathf::Clamp01(c.g) * 255.0f)),
      b(ToByte(Mathf::Clamp01(c.b) * 255.0f)), a(ToByte(Mathf::Clamp01(c.a) * 255.0f)) {}

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

} // namespace engine
