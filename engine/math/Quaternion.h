#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
//
// Conventions: rotating a vector uses the standard formula q * v * q^-1, which in the engine's left-handed
// space (X right, Y up, Z forward) turns positive angles clockwise about an axis seen from its tip:
// Euler(0, 90, 0) * forward == right and Euler(90, 0, 0) * forward == down. Euler angles are in degrees and
// are applied Z first, then X, then Y (rotation = Ry * Rx * Rz). `a * b` applies b first, then a.
struct Quaternion {
    float x = 0.0f; // vector part
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f; // scalar part

    // The identity rotation.
    constexpr Quaternion() = default;
    // A quaternion from its components (not normalized).
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Sets all components.
    constexpr void Set(float newX, float newY, float newZ, float newW) { *this = {newX, newY, newZ, newW}; }

    // The rotation applying `o` first, then this one.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // `v` rotated by this rotation.
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w (q x v) + 2 q x (q x v), with q the vector part.
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Same rotation: |Dot| above 1 - 1e-6 (q and -q are the same rotation).
    bool operator==(const Quaternion& o) const;
    bool operator!=(const Quaternion& o) const { return !(*this == o); }

    // Euler angles in degrees, each in [0, 360); pitch (x) is kept in [-90, 90] before wrapping, and at
    // +-90 the roll (z) is 0 and the yaw carries the whole turn.
    Vector3 eulerAngles() const;
    // Sets this rotation from Euler angles in degrees.
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    // This quaternion scaled to length 1 (identity when it is too short).
    Quaternion normalized() const;
    // Scales this quaternion to length 1.
    void Normalize() { *this = normalized(); }
    // Angle in degrees [0, 360] and unit axis of this rotation; the axis is right for no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Sets this rotation to LookRotation(view, up).
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) {
        *this = LookRotation(view, up);
    }
    // Sets this rotation to FromToRotation(from, to).
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

    // Rotation by Euler angles in degrees: z about forward, then x about right, then y about up.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation by `angle` degrees about `axis` (identity for a zero axis).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose +Z points along `forward` and whose +Y is as close to `up` as possible (+X is
    // Cross(up, forward)). Identity for a zero forward; when forward is parallel to up, the shortest turn
    // from +Z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation turning direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The opposite rotation.
    static Quaternion Inverse(const Quaternion& q);
    // Dot product of the components.
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees [0, 180] of the turn from `a` to `b`.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc, `t` limited to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Spherical interpolation extrapolating outside [0, 1].
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalized linear interpolation along the shorter arc, `t` limited to [0, 1]; cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Lerp extrapolating outside [0, 1].
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // `from` turned towards `to` by at most `maxDegreesDelta` (negative turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // `q` scaled to length 1 (identity when it is too short).
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    static const Quaternion identity; // no rotation
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace engine
