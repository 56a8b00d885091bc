#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4-component vector: homogeneous points (w = 1) and directions (w = 0), matrix columns, shader values.
struct Vector4 {
    float x = 0.0f; // first component
    float y = 0.0f; // second component
    float z = 0.0f; // third component
    float w = 0.0f; // fourth component: 1 for points, 0 for directions

    // The zero vector.
    constexpr Vector4() = default;
    // A vector from its components.
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A vector with w = 0.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Widens a 3-D vector with w = 0.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    // Widens a 2-D vector with z = w = 0.
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // Drops w.
    constexpr operator Vector3() const { return {x, y, z}; }
    // Drops z and w.
    constexpr operator Vector2() const { return {x, y}; }

    // Component 0 (x) to 3 (w); throws std::out_of_range otherwise.
    float& operator[](int index);
    float operator[](int index) const;

    // Length of the vector.
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Squared length, cheaper for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // This vector scaled to length 1, or zero when it is shorter than 1e-5.
    Vector4 normalized() const;
    // Scales this vector to length 1 (zero when too short).
    void Normalize() { *this = normalized(); }
    // Sets all components.
    constexpr void Set(float newX, float newY, float newZ, float newW) { *this = {newX, newY, newZ, newW}; }

    // Component-wise arithmetic and scaling.
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Approximate equality: the squared length of the difference is below 1e-10.
    constexpr bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    // Dot product.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Distance between two points.
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    // From `a` to `b` by `t` limited to [0, 1].
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // From `a` to `b` by `t`, extrapolating outside [0, 1].
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    // `current` moved towards `target` by at most `maxDistanceDelta`.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    // `v` projected onto the line along `onNormal`.
    static Vector4 Project(const Vector4& v, const Vector4& onNormal);
    // Component-wise product.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Component-wise minimum and maximum.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    static const Vector4 zero; // (0, 0, 0, 0)
    static const Vector4 one;  // (1, 1, 1, 1)
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

// Scalar times vector.
constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

} // namespace engine
