/*
 * Describes a sphere both as a Bullet shape and to ray and nearest-point queries; each of them
 * takes its size from ScaledRadius, so they agree on it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ColliderEntry.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/ShapeMath.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

SphereCollider::SphereCollider(float radius, const Vector3& center) : center_(center), radius_(radius) {}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    // Signs are dropped and the floor keeps the sphere from vanishing at zero scale: radius 0.5 at
    // scale (1, -3, 2) gives 1.5.
    return std::max(std::fabs(radius_) * detail::MaxAbs(scale), 1e-4f);
}

detail::ShapeBuild SphereCollider::BuildShape(const Vector3& scale) const {
    return {std::make_unique<btSphereShape>(ScaledRadius(scale)), Vector3::Scale(center_, scale)};
}

bool SphereCollider::IntersectRay(const detail::ShapePose& pose, const Vector3& origin,
                                  const Vector3& direction, float maxDistance, float& distance,
                                  Vector3& normal) const {
    // The ray is moved so that the sphere sits at the origin. pose.position must therefore be the
    // sphere's own centre; center_ is not added here.
    return detail::RaySphere(origin - pose.position, direction, ScaledRadius(pose.scale), maxDistance,
                             distance, normal);
}

Vector3 SphereCollider::NearestPoint(const detail::ShapePose& pose, const Vector3& point) const {
    return pose.position + detail::NearestOnSphere(point - pose.position, ScaledRadius(pose.scale));
}

} // namespace engine
