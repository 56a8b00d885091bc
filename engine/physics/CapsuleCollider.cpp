/*
 * Describes a capsule as a radius and half the length of the segment between its cap centres,
 * worked out from the scale by Scaled. The Bullet shape, the ray test and the nearest-point query
 * all start from those two numbers, so they agree on the size. The axis is an index, 0 to 2 for x
 * to z, which SetDirection keeps in range because Scaled uses it as a subscript.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/ShapeMath.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vector3& center)
    : center_(center), radius_(radius), height_(height) {
    // Goes through the setter so that a bad axis falls back to y here too.
    SetDirection(direction);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warningf("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1 (y)", name(),
                      direction);
        direction = 1;
    }
    direction_ = direction;
    ShapeChanged();
}

CapsuleCollider::Dimensions CapsuleCollider::Scaled(const Vector3& scale) const {
    Vector3 s = detail::AbsScale(scale);
    float along = s[direction_];
    // The remainder picks the two axes across the capsule: for direction 2 they are 0 and 1. The
    // larger scale wins, since the caps must stay round.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    float radius = std::max(std::fabs(radius_) * across, 1e-4f);
    // Radius 0.5 and height 2 along y at scale (1, 2, 3) give a radius of 1.5 and a half segment
    // of 2 - 1.5 = 0.5. A height below the diameter gives 0, which leaves a sphere.
    float half = std::max(0.0f, std::fabs(height_) * along * 0.5f - radius);
    return {radius, half};
}

detail::ShapeBuild CapsuleCollider::BuildShape(const Vector3& scale) const {
    Dimensions d = Scaled(scale);
    std::unique_ptr<btCollisionShape> shape;
    // Bullet takes the distance between the cap centres, not the full height, hence twice the half
    // segment. The default case is y.
    switch (direction_) {
    case 0:
        shape = std::make_unique<btCapsuleShapeX>(d.radius, 2.0f * d.halfSegment);
        break;
    case 2:
        shape = std::make_unique<btCapsuleShapeZ>(d.radius, 2.0f * d.halfSegment);
        break;
    default:
        shape = std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfSegment);
        break;
    }
    return {std::move(shape), Vector3::Scale(center_, scale)};
}

bool CapsuleCollider::IntersectRay(const detail::ShapePose& pose, const Vector3& origin,
                                   const Vector3& direction, float maxDistance, float& distance,
                                   Vector3& normal) const {
    Dimensions d = Scaled(pose.scale);
    Vector3 localNormal;
    if (!detail::RayCapsule(detail::ToLocal(pose, origin), detail::ToLocalDirection(pose, direction),
                            direction_, d.halfSegment, d.radius, maxDistance, distance, localNormal)) {
        return false;
    }
    // Set only on a hit; a miss leaves the caller's normal as it was.
    normal = pose.rotation * localNormal;
    return true;
}

Vector3 CapsuleCollider::NearestPoint(const detail::ShapePose& pose, const Vector3& point) const {
    Dimensions d = Scaled(pose.scale);
    return detail::ToWorld(
        pose, detail::NearestOnCapsule(detail::ToLocal(pose, point), direction_, d.halfSegment, d.radius));
}

} // namespace engine
