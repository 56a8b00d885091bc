#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// A 2-D point or direction (screen positions, UI sizes, stick axes). X right, Y up.
struct Vector2 {
    float x = 0.0f; // right
    float y = 0.0f; // up

    // The zero vector.
    constexpr Vector2() = default;
    // A vector from its components.
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Component 0 (x) or 1 (y); throws std::out_of_range otherwise.
    float& operator[](int index);
    float operator[](int index) const;

    // Length of the vector.
    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    // Squared length, cheaper for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // This vector scaled to length 1, or zero when it is shorter than 1e-5.
    Vector2 normalized() const;
    // Scales this vector to length 1 (zero when too short).
    void Normalize() { *this = normalized(); }
    // Sets both components.
    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    // Component-wise arithmetic and scaling.
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Approximate equality: the squared length of the difference is below 1e-10.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    // Dot product.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // Distance between two points.
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    // From `a` to `b` by `t` limited to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // From `a` to `b` by `t`, extrapolating outside [0, 1].
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * t;
    }
    // `current` moved towards `target` by at most `maxDistanceDelta`.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0 to 180.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees from `from` to `to`, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // `v` projected onto the line along `onNormal`.
    static Vector2 Project(const Vector2& v, const Vector2& onNormal);
    // `v` with its component along `normal` removed.
    static Vector2 ProjectOnPlane(const Vector2& v, const Vector2& normal) { return v - Project(v, normal); }
    // `inDirection` mirrored by the line with normal `inNormal`.
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    // Counter-clockwise perpendicular of the same length.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Component-wise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Component-wise minimum and maximum.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // `v` shortened to `maxLength` when longer.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Vector form of Mathf::SmoothDamp.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    static const Vector2 zero;  // (0, 0)
    static const Vector2 one;   // (1, 1)
    static const Vector2 up;    // (0, 1)
    static const Vector2 down;  // (0, -1)
    static const Vector2 left;  // (-1, 0)
    static const Vector2 right; // (1, 0)
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

// Scalar times vector.
constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

} // namespace engine
