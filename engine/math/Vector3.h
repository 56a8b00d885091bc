#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <bit>
#include <cstdint>

namespace engine {

// A 3-D point or direction in the engine's left-handed space: X right, Y up, Z forward.
struct Vector3 {
    float x = 0.0f; // right
    float y = 0.0f; // up
    float z = 0.0f; // forward

    // The zero vector.
    constexpr Vector3() = default;
    // A vector from its components.
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // A vector in the XY plane (z = 0).
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // Widens a 2-D vector with z = 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    // Drops z.
    constexpr operator Vector2() const { return {x, y}; }

    // Component 0 (x), 1 (y) or 2 (z); throws std::out_of_range otherwise.
    float& operator[](int index);
    float operator[](int index) const;

    // Length of the vector.
    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    // Squared length, cheaper for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // This vector scaled to length 1, or zero when it is shorter than 1e-5.
    Vector3 normalized() const;
    // Scales this vector to length 1 (zero when too short).
    void Normalize() { *this = normalized(); }
    // Sets all components.
    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    // Component-wise arithmetic and scaling.
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Approximate equality: the squared length of the difference is below 1e-10.
    constexpr bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }
    // Equal bit for bit (-0 differs from 0, a NaN equals itself): what caches of exact results compare.
    static constexpr bool Identical(const Vector3& a, const Vector3& b) {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
               std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
    }

    // Dot product.
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Cross product (ay*bz - az*by, az*bx - ax*bz, ax*by - ay*bx): Cross(up, forward) == right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Distance between two points.
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // From `a` to `b` by `t` limited to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // From `a` to `b` by `t`, extrapolating outside [0, 1].
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    // `current` moved in a straight line towards `target` by at most `maxDistanceDelta`.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees from `from` to `to`, positive when turning clockwise about `axis` seen from its tip
    // looking down (the engine's left-handed sense: about up, forward turns positive towards right).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // `v` projected onto the line along `onNormal`; zero when the normal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // `v` with its component along `planeNormal` removed.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // `inDirection` mirrored by the plane with normal `inNormal`.
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    // Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Component-wise minimum and maximum.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // `v` shortened to `maxLength` when longer.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Vector form of Mathf::SmoothDamp: follows `target` like a critically damped spring.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // Turns direction `a` towards `b` by `t` (limited to [0, 1]) of the angle between them, with the length
    // interpolated linearly.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Slerp extrapolating outside [0, 1].
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns `current` towards `target` by at most `maxRadiansDelta` and changes its length by at most
    // `maxMagnitudeDelta`.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Makes `normal` unit length and `tangent` unit length and perpendicular to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // As above, and makes `binormal` unit length and perpendicular to both.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);

    static const Vector3 zero;    // (0, 0, 0)
    static const Vector3 one;     // (1, 1, 1)
    static const Vector3 up;      // (0, 1, 0)
    static const Vector3 down;    // (0, -1, 0)
    static const Vector3 left;    // (-1, 0, 0)
    static const Vector3 right;   // (1, 0, 0)
    static const Vector3 forward; // (0, 0, 1)
    static const Vector3 back;    // (0, 0, -1)
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

// Scalar times vector.
constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

} // namespace engine
