#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// `b`, or `-b` when that is the same rotation on the shorter arc from `a`.
Quaternion OnShorterArc(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
}

// The rotation whose columns are the given orthonormal axes (a proper rotation matrix).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Pick the largest of w, x, y, z to divide by, for precision.
    if (trace > 0.0f) {
        float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Degrees wrapped into [0, 360), safe against a float rounding up to 360.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

bool Quaternion::operator==(const Quaternion& o) const {
    return Mathf::Abs(Dot(*this, o)) > 1.0f - 1e-6f;
}

Vector3 Quaternion::eulerAngles() const {
    // Read the rotation matrix R = Ry * Rx * Rz in double precision:
    // R12 = -sin(x), R02 / R22 = tan(y), R10 / R11 = tan(z).
    double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (len < 1e-12) {
        return Vector3::zero;
    }
    double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
    double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double r02 = 2.0 * (qx * qz + qw * qy);
    double r10 = 2.0 * (qx * qy + qw * qz);
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double r12 = 2.0 * (qy * qz - qw * qx);
    double r20 = 2.0 * (qx * qz - qw * qy);
    double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sinPitch = std::fmin(1.0, std::fmax(-1.0, -r12));
    double cosPitch = std::sqrt(r02 * r02 + r22 * r22);
    double pitch, yaw, roll;
    if (cosPitch > 1e-6) {
        pitch = std::atan2(sinPitch, cosPitch);
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so give it all to yaw.
        pitch = sinPitch > 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    }
    constexpr double toDegrees = 180.0 / std::numbers::pi;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees), WrapDegrees(roll * toDegrees)};
}

Quaternion Quaternion::normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    if (!(length > 1e-6f)) {
        return identity;
    }
    return Scaled(*this, 1.0f / length);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    float halfAngle = std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f));
    angle = 2.0f * halfAngle * Mathf::Rad2Deg;
    float s = std::sin(halfAngle);
    axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero) {
        return identity;
    }
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero) {
        return identity;
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f * Mathf::Max(1.0f, up.sqrMagnitude())) {
        return FromToRotation(Vector3::forward, f);
    }
    r = r.normalized();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = from.normalized();
    Vector3 t = to.normalized();
    if (f == Vector3::zero || t == Vector3::zero) {
        return identity;
    }
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) {
        return identity;
    }
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(f, Mathf::Abs(f.x) < 0.9f ? Vector3::right : Vector3::up).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (sin(a) * axis, 1 + cos(a)) normalizes to the rotation by a.
    Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float sqrLength = Dot(q, q);
    if (!(sqrLength > 0.0f)) {
        return identity;
    }
    return Scaled({-q.x, -q.y, -q.z, q.w}, 1.0f / sqrLength);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The turn between them is a^-1 * b; atan2 of its parts stays precise for tiny angles.
    Quaternion d = Inverse(a.normalized()) * b.normalized();
    float vectorLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(vectorLength, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = OnShorterArc(a, b);
    float cosine = Mathf::Min(Dot(a, end), 1.0f);
    if (cosine > 0.9995f) {
        return LerpUnclamped(a, end, t); // nearly the same: the straight line is as good and stable
    }
    float theta = std::acos(cosine);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Sum(Scaled(a, wa), Scaled(end, wb)).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = OnShorterArc(a, b);
    return Sum(Scaled(a, 1.0f - t), Scaled(end, t)).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

} // namespace engine
