/*
 * Carries out the Vector2 operations that are not inline, mostly by handing them to the detail
 * templates that Vector3 uses too. Only the signed angle adds its own 2-D arithmetic.
 */
#include "engine/math/Vector2.h"

#include "engine/math/VectorAlgorithms.h"

namespace engine {

float& Vector2::operator[](int index) {
    static constexpr float Vector2::*kMembers[] = {&Vector2::x, &Vector2::y};
    return detail::Component(*this, kMembers, index, "Vector2");
}

float Vector2::operator[](int index) const {
    // The cast only reuses the lookup above; the component is read and returned by value, so the
    // vector stays unchanged.
    return const_cast<Vector2&>(*this)[index];
}

Vector2 Vector2::normalized() const {
    return detail::Normalized(*this);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return detail::Angle(from, to);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The factor is the z of the 3-D cross product, positive for a counter-clockwise turn: from
    // (1, 0) to (0, 1) it is 1 * 1 - 0 * 0 = 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Project(const Vector2& v, const Vector2& onNormal) {
    return detail::Project(v, onNormal);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    return detail::ClampMagnitude(v, maxLength);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
