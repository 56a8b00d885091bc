/*
 * Implements the longer scalar helpers: rounding, stepping and easing of values and angles, powers
 * of two, sRGB conversion and gradient noise. Nothing is kept between calls: the spring's velocity
 * belongs to the caller, and the noise table is a compile-time constant. The angle functions build
 * on DeltaAngle, which itself rests on Repeat, and the int roundings end in SaturateToInt.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace engine {
namespace {

// Float to int without undefined behaviour: NaN gives 0, out-of-range values saturate.
int SaturateToInt(float f) {
    if (std::isnan(f)) {
        return 0;
    }
    // 2^31 is exact as a float while INT_MAX is not, so the limit is tested with >= before a cast
    // that would be undefined from here up.
    if (f >= 2147483648.0f) {
        return INT_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(f);
}

// The noise's lattice hash: a fixed shuffle of 0..255, written twice so that lookups never wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        // A fixed seed and step give the same table in every build. The shift drops the
        // generator's low bits, whose cycles are short, and the modulo keeps j within 0..i for the
        // shuffle.
        state = state * 1664525u + 1013904223u;
        auto j = static_cast<std::size_t>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        std::uint8_t tmp = p[static_cast<std::size_t>(i)];
        p[static_cast<std::size_t>(i)] = p[j];
        p[j] = tmp;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (std::size_t i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Blend weight rising from 0 to 1 with zero slope and curvature at both ends, so that neighbouring
// noise cells join smoothly.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset (x, y) with one of eight lattice gradients picked by the hash.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// The lattice cell of `f` wrapped to 0..255, computed without overflowing an int.
int LatticeIndex(float cell) {
    float wrapped = std::fmod(cell, 256.0f);
    // fmod keeps the sign of its input: cell -1 gives -1, and adding 256 makes it 255, the cell
    // before 0.
    if (wrapped < 0.0f) {
        wrapped += 256.0f;
    }
    return static_cast<int>(wrapped) & 255;
}

} // namespace

// std::min on an empty list is undefined, hence the size check.
float Mathf::Min(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::min(values);
}

int Mathf::Min(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : std::min(values);
}

float Mathf::Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::max(values);
}

int Mathf::Max(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : std::max(values);
}

float Mathf::Round(float f) {
    if (!std::isfinite(f)) {
        return f;
    }
    float below = std::floor(f);
    float fraction = f - below;
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    if (fraction < 0.5f) {
        return below;
    }
    // Exactly half way, the even neighbour wins: for -2.5, below is -3, which is odd, so the
    // result is -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}

int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

int Mathf::RoundToInt(float f) {
    return SaturateToInt(Round(f));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aiming at current + delta keeps to the short way: 350 towards 10 by 5 gives 355. The result
    // is not wrapped back into one turn.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    // floor, unlike truncation, also wraps negative input upwards: t = -1 with length 3 gives -1 +
    // 3 = 2. Clamp absorbs rounding errors at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the double period back: t = 4 with length 3 gives 3 - 1 = 2.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
    // An exact half turn stays +180.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written negated so that a NaN step is caught too; the velocity is left untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // Critically damped spring, integrated with a rational approximation of exp(-omega * dt).
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // The denominator approximates exp(x) and exceeds 1 for positive x, so even a long step decays
    // instead of blowing up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the remaining distance limits the speed: at maxSpeed 10 and smoothTime 0.5 the
    // spring feels at most 5 units of pull. The target is then shifted to match, which is why the
    // real one was saved first.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never step past the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger operand. The Epsilon floor lets 0 equal 0, since the
    // comparison is strict.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) {
        return 0;
    }
    int power = 1;
    // Stopping at 2^30 keeps the shift from overflowing an int; larger values get 2^30.
    while (power < value && power < (1 << 30)) {
        power <<= 1;
    }
    return power;
}

int Mathf::ClosestPowerOfTwo(int value) {
    int above = NextPowerOfTwo(value);
    int below = above / 2;
    if (below == 0) {
        return above;
    }
    // A tie goes up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4.
    return above - value <= value - below ? above : below;
}

float Mathf::GammaToLinearSpace(float value) {
    // The linear part near black also takes negative values, for which pow would give NaN.
    if (value <= 0.04045f) {
        return value / 12.92f;
    }
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) {
        return value * 12.92f;
    }
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    float cellX = std::floor(x);
    float cellY = std::floor(y);
    int xi = LatticeIndex(cellX);
    int yi = LatticeIndex(cellY);
    float fx = x - cellX;
    float fy = y - cellY;
    float u = Fade(fx);
    float v = Fade(fy);
    auto hash = [](int i, int j) {
        // The index peaks at 255 + 256 = 511, the last entry of the doubled table, so the + 1
        // neighbours need no wrapping. The noise therefore repeats every 256 cells on each axis.
        return static_cast<int>(
            kPermutation[static_cast<std::size_t>(kPermutation[static_cast<std::size_t>(i)] + j)]);
    };
    // Each corner's gradient is dotted with the offset from that corner, hence the - 1 for the far
    // ones. On a lattice point the offset and both weights are 0, which gives exactly 0.5.
    float n00 = Gradient(hash(xi, yi), fx, fy);
    float n10 = Gradient(hash(xi + 1, yi), fx - 1.0f, fy);
    float n01 = Gradient(hash(xi, yi + 1), fx, fy - 1.0f);
    float n11 = Gradient(hash(xi + 1, yi + 1), fx - 1.0f, fy - 1.0f);
    float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    return Clamp01(0.5f + 0.5f * n);
}

} // namespace engine
