#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

// Scalar helpers with the engine's conventions: angles in degrees, Lerp clamped, rounding half to even.
struct Mathf {
    // Pi in single precision.
    static constexpr float PI = 3.14159265358979f;
    // Multiply degrees by this to get radians.
    static constexpr float Deg2Rad = PI / 180.0f;
    // Multiply radians by this to get degrees.
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), the floor of Approximately's tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    // Positive infinity.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Negative infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Absolute value of an int or a float.
    template <class T>
    requires std::is_arithmetic_v<T>
    static constexpr T Abs(T value) { return value < T(0) ? -value : value; }
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // The smaller of two numbers; mixed int and float give a float.
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<A, B> Min(A a, B b) {
        using C = std::common_type_t<A, B>;
        return C(a) < C(b) ? C(a) : C(b);
    }
    // The larger of two numbers; mixed int and float give a float.
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<A, B> Max(A a, B b) {
        using C = std::common_type_t<A, B>;
        return C(a) > C(b) ? C(a) : C(b);
    }
    // The smallest value of a list; 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    // The largest value of a list; 0 for an empty list.
    static float Max(std::initializer_list<float> values);
    static int Max(std::initializer_list<int> values);

    // Square root; NaN for negative input.
    static float Sqrt(float f) { return std::sqrt(f); }
    // `f` raised to the power `p`.
    static float Pow(float f, float p) { return std::pow(f, p); }
    // e raised to the power `power`.
    static float Exp(float power) { return std::exp(power); }
    // Natural logarithm.
    static float Log(float f) { return std::log(f); }
    // Logarithm of `f` in base `p`.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    // Base-10 logarithm.
    static float Log10(float f) { return std::log10(f); }
    // Trigonometry in radians, as the standard library.
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    // Angle in radians of the point (x, y) from the +X axis.
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Rounding to floats.
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f);
    // Rounding to ints; NaN gives 0 and values outside the int range saturate.
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    // Nearest int, halves to even (2.5 -> 2, -2.5 -> -2).
    static int RoundToInt(float f);

    // `value` limited to [min, max]; works for ints and floats.
    template <class V, class A, class B>
    requires std::is_arithmetic_v<V> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr std::common_type_t<V, A, B> Clamp(V value, A min, B max) {
        using C = std::common_type_t<V, A, B>;
        C v = C(value);
        if (v < C(min)) {
            return C(min);
        }
        if (v > C(max)) {
            return C(max);
        }
        return v;
    }
    // `value` limited to [0, 1].
    static constexpr float Clamp01(float value) {
        return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }
    // From `a` to `b` by `t`, with `t` limited to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // From `a` to `b` by `t`, extrapolating outside [0, 1].
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` lies between `a` and `b`, limited to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // `current` moved towards `target` by at most `maxDelta` (negative moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    // As MoveTowards for angles in degrees, taking the short way round 360.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // `t` wrapped into [0, length); 0 when length is 0.
    static float Repeat(float t, float length);
    // `t` bouncing between 0 and `length`.
    static float PingPong(float t, float length);
    // Shortest signed difference from angle `current` to `target`, in [-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp for angles in degrees, taking the short way round 360.
    static float LerpAngle(float a, float b, float t);
    // From `from` to `to` with ease-in and ease-out, `t` limited to [0, 1].
    static float SmoothStep(float from, float to, float t);
    // Moves towards `target` as a critically damped spring taking about `smoothTime` seconds, never
    // faster than `maxSpeed` and never past the target. `currentVelocity` carries the spring's state.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // SmoothDamp for angles in degrees, taking the short way round 360.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    // True when two floats are equal up to a relative tolerance of 1e-6.
    static bool Approximately(float a, float b);

    // True for 1, 2, 4, 8...
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two not below `value` (0 for values below 1, 2^30 at most).
    static int NextPowerOfTwo(int value);
    // The power of two nearest to `value`.
    static int ClosestPowerOfTwo(int value);

    // sRGB transfer curve: gamma-encoded value to linear light, and back.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

    // Smooth 2-D gradient noise in [0, 1], 0.5 on every integer lattice point, same on every machine.
    static float PerlinNoise(float x, float y);
};

} // namespace engine
