#include "engine/core/Random.h"

#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr int kDefaultSeed = 0;
// Draws a rejection loop may take before it gives up (each fails with probability below one half).
constexpr int kMaxRejections = 64;

// Expands a seed into a full state (splitmix64), so that close seeds give unrelated streams.
Random::State Seeded(int seed) {
    std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    Random::State state;
    for (std::size_t i = 0; i < state.words.size(); i += 2) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        state.words[i] = static_cast<std::uint32_t>(z);
        state.words[i + 1] = static_cast<std::uint32_t>(z >> 32);
    }
    return state;
}

Random::State& Stream() {
    static Random::State state = Seeded(kDefaultSeed);
    return state;
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Squared lengths with explicit fused steps, so that no compiler's choice of contraction can move a
// sample across the rejection boundary on some machine.
float SqrLength(float x, float y) {
    return std::fma(x, x, y * y);
}
float SqrLength(float x, float y, float z) {
    return std::fma(x, x, std::fma(y, y, z * z));
}
float SqrLength(float x, float y, float z, float w) {
    return std::fma(x, x, std::fma(y, y, std::fma(z, z, w * w)));
}

float Signed() {
    return Random::Range(-1.0f, 1.0f);
}

// Three draws in [-1, 1] into `out`; true when they fall inside the unit ball.
bool DrawInsideBall(Vector3& out) {
    out.x = Signed();
    out.y = Signed();
    out.z = Signed();
    return SqrLength(out.x, out.y, out.z) <= 1.0f;
}

// Four draws in [-1, 1] normalized into `out`; false when the point is too near the centre to have a
// direction or, with `insideBallOnly`, outside the unit 4-ball.
bool DrawUnitQuaternion(bool insideBallOnly, Quaternion& out) {
    float x = Signed();
    float y = Signed();
    float z = Signed();
    float w = Signed();
    float sqrLength = SqrLength(x, y, z, w);
    if (sqrLength < 1e-4f || (insideBallOnly && sqrLength > 1.0f)) {
        return false;
    }
    float length = std::sqrt(sqrLength);
    out = {x / length, y / length, z / length, w / length};
    return true;
}

} // namespace

void Random::InitState(int seed) {
    Stream() = Seeded(seed);
}

Random::State Random::state() {
    return Stream();
}

void Random::SetState(const State& state) {
    Stream() = state == State{} ? Seeded(0) : state;
}

std::uint32_t Random::NextUInt() {
    auto& s = Stream().words;
    std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-shift, rejecting the few low products that would make some results likelier.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    float lo = Mathf::Min(minInclusive, maxInclusive);
    float hi = Mathf::Max(minInclusive, maxInclusive);
    // Rounding could land one step past an end; clamping keeps both ends inclusive and never beyond.
    return Mathf::Clamp(std::fma(maxInclusive - minInclusive, value(), minInclusive), lo, hi);
}

float Random::value() {
    // 24 bits, the precision of a float, divided so that 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

Vector2 Random::insideUnitCircle() {
    for (int i = 0; i < kMaxRejections; ++i) {
        float x = Signed();
        float y = Signed();
        if (SqrLength(x, y) <= 1.0f) {
            return {x, y};
        }
    }
    return Vector2::zero;
}

Vector3 Random::insideUnitSphere() {
    Vector3 p;
    for (int i = 0; i < kMaxRejections; ++i) {
        if (DrawInsideBall(p)) {
            return p;
        }
    }
    return Vector3::zero;
}

Vector3 Random::onUnitSphere() {
    // A point of the ball pushed out to the surface; points near the centre are dropped as their direction
    // would be imprecise.
    Vector3 p;
    for (int i = 0; i < kMaxRejections; ++i) {
        if (DrawInsideBall(p)) {
            float sqrLength = SqrLength(p.x, p.y, p.z);
            if (sqrLength > 1e-4f) {
                return p / std::sqrt(sqrLength);
            }
        }
    }
    return Vector3::forward;
}

Quaternion Random::rotation() {
    Quaternion q;
    return DrawUnitQuaternion(false, q) ? q : Quaternion::identity;
}

Quaternion Random::rotationUniform() {
    // A point uniform in the 4-D ball, pushed out to the sphere, is a uniform unit quaternion.
    Quaternion q;
    for (int i = 0; i < kMaxRejections; ++i) {
        if (DrawUnitQuaternion(true, q)) {
            return q;
        }
    }
    return Quaternion::identity;
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    float h = Mathf::Lerp(hueMin, hueMax, value());
    float s = Mathf::Lerp(saturationMin, saturationMax, value());
    float v = Mathf::Lerp(valueMin, valueMax, value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return c;
}

} // namespace engine
