/*
 * Carries out the Vector3 operations that are not inline. Simple ones go to the detail templates
 * shared with Vector2, while spherical interpolation and limited turning first Split both inputs
 * into lengths and directions, then rebuild the result from a turned direction and a separately
 * blended length. Orthonormalization removes projections one vector after another, with fallbacks
 * for inputs that vanish.
 */
#include "engine/math/Vector3.h"

#include "engine/math/VectorAlgorithms.h"

#include <cmath>

namespace engine {
namespace {

// Some unit vector perpendicular to the unit vector `v`.
Vector3 AnyPerpendicular(const Vector3& v) {
    // A helper nearly parallel to v would make the cross product vanish, so vectors close to the X
    // axis use up instead: v = right gives Cross(right, up) = forward.
    const Vector3& helper = Mathf::Abs(v.x) < 0.9f ? Vector3::right : Vector3::up;
    return Vector3::Cross(v, helper).normalized();
}

// Unit direction `from` turned by `radians` in the plane it shares with unit direction `to`.
Vector3 TurnTowards(const Vector3& from, const Vector3& to, float cosine, float radians) {
    // Removing the part of to that lies along from leaves the in-plane direction at right angles
    // to it, so the cosine and sine below give a unit vector.
    Vector3 perpendicular = (to - from * cosine).normalized();
    if (perpendicular == Vector3::zero) {
        perpendicular = AnyPerpendicular(from); // opposite directions: any plane will do
    }
    return from * std::cos(radians) + perpendicular * std::sin(radians);
}

// Two vectors split into lengths and unit directions, with the angle between the directions.
struct DirectionPair {
    float lengthA = 0.0f;
    float lengthB = 0.0f;
    Vector3 dirA;
    Vector3 dirB;
    float cosine = 1.0f;
    float angle = 0.0f;
    bool hasDirections = false; // false when either vector is too short to point anywhere
};

DirectionPair Split(const Vector3& a, const Vector3& b) {
    DirectionPair p;
    p.lengthA = a.magnitude();
    p.lengthB = b.magnitude();
    if (p.lengthA < 1e-6f || p.lengthB < 1e-6f) {
        // The lengths are already filled in, but the directions stay zero, so callers must check
        // hasDirections before using them.
        return p;
    }
    p.dirA = a / p.lengthA;
    p.dirB = b / p.lengthB;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN.
    p.cosine = Mathf::Clamp(Vector3::Dot(p.dirA, p.dirB), -1.0f, 1.0f);
    p.angle = std::acos(p.cosine);
    p.hasDirections = true;
    return p;
}

} // namespace

float& Vector3::operator[](int index) {
    static constexpr float Vector3::*kMembers[] = {&Vector3::x, &Vector3::y, &Vector3::z};
    return detail::Component(*this, kMembers, index, "Vector3");
}

float Vector3::operator[](int index) const {
    return const_cast<Vector3&>(*this)[index];
}

Vector3 Vector3::normalized() const {
    return detail::Normalized(*this);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return detail::Angle(from, to);
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Forward to right about up has the cross product (0, 1, 0), whose dot with up is 1, so the
    // angle is +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    return detail::Project(v, onNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    return detail::ClampMagnitude(v, maxLength);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    DirectionPair p = Split(a, b);
    // At almost equal directions the perpendicular in TurnTowards would vanish and be replaced by
    // an arbitrary one, so a straight blend is used.
    if (!p.hasDirections || p.angle < 1e-5f) {
        return LerpUnclamped(a, b, t);
    }
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5 this turns 45 degrees and gives length 3, about
    // (2.12, 2.12, 0).
    return TurnTowards(p.dirA, p.dirB, p.cosine, p.angle * t) * Mathf::LerpUnclamped(p.lengthA, p.lengthB, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    DirectionPair p = Split(current, target);
    if (!p.hasDirections) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    float length = Mathf::MoveTowards(p.lengthA, p.lengthB, maxMagnitudeDelta);
    // Landing on the target direction when it is within reach prevents turning past it.
    if (p.angle <= maxRadiansDelta || p.angle < 1e-5f) {
        return p.dirB * length;
    }
    return TurnTowards(p.dirA, p.dirB, p.cosine, maxRadiansDelta) * length;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = normal.normalized();
    if (normal == zero) {
        normal = right;
    }
    // The normal has to be final by now, since the tangent is projected against it; a tangent
    // parallel to it vanishes and takes the fallback.
    tangent = ProjectOnPlane(tangent, normal).normalized();
    if (tangent == zero) {
        tangent = AnyPerpendicular(normal);
    }
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // Normal and tangent are already perpendicular, so their projections can be subtracted
    // independently.
    binormal = (binormal - Project(binormal, normal) - Project(binormal, tangent)).normalized();
    if (binormal == zero) {
        // The cross product of two perpendicular unit vectors already has length 1.
        binormal = Cross(normal, tangent);
    }
}

} // namespace engine
