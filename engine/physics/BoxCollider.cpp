/*
 * Builds a Bullet box for the simulation and answers ray and nearest-point queries with separate
 * maths in the box's local space. Both take their size from HalfExtents, so they agree on it, and
 * the setters report each change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/ShapeMath.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : center_(center), size_(size) {}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

Vector3 BoxCollider::HalfExtents(const Vector3& scale) const {
    // Size (2, 1, 0) at scale (3, 1, 1) gives (3, 0.5, 0), and the floor then lifts the flat side
    // to 0.0001 so the box keeps some thickness.
    Vector3 h = Vector3::Scale(detail::AbsScale(size_), detail::AbsScale(scale)) * 0.5f;
    return {std::max(h.x, 1e-4f), std::max(h.y, 1e-4f), std::max(h.z, 1e-4f)};
}

detail::ShapeBuild BoxCollider::BuildShape(const Vector3& scale) const {
    Vector3 h = HalfExtents(scale);
    auto box = std::make_unique<btBoxShape>(detail::ToBullet(h));
    box->setMargin(detail::PrimitiveMargin(std::min({h.x, h.y, h.z})));
    // The offset uses the signed scale, so a mirrored object mirrors its centre: 2 at scale -1
    // becomes -2.
    return {std::move(box), Vector3::Scale(center_, scale)};
}

bool BoxCollider::IntersectRay(const detail::ShapePose& pose, const Vector3& origin, const Vector3& direction,
                               float maxDistance, float& distance, Vector3& normal) const {
    Vector3 localNormal;
    if (!detail::RayBox(detail::ToLocal(pose, origin), detail::ToLocalDirection(pose, direction),
                        HalfExtents(pose.scale), maxDistance, distance, localNormal)) {
        return false;
    }
    // Rotation alone is enough, because the half extents already carry the scale.
    normal = pose.rotation * localNormal;
    return true;
}

Vector3 BoxCollider::NearestPoint(const detail::ShapePose& pose, const Vector3& point) const {
    return detail::ToWorld(pose, detail::NearestOnBox(detail::ToLocal(pose, point), HalfExtents(pose.scale)));
}

} // namespace engine
