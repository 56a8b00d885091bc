/*
 * Turns transforms and entries into Bullet poses, and tells whether a scale or a compound child's
 * place differs enough to act on.
 */
#include "engine/physics/ShapePoses.h"

#include "engine/core/Transform.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderEntry.h"

#include <cmath>

namespace engine::detail {

btTransform PoseOfTransform(const Transform& t) {
    return MakeTransform(t.position(), t.rotation());
}

btTransform ShapeTransformOf(const ColliderEntry& e) {
    const Transform& t = *e.transform;
    Quaternion rotation = t.rotation();
    // The build's centre already carries the scale (see SphereCollider::BuildShape), so only the
    // rotation and position are applied here.
    return MakeTransform(t.position() + rotation * e.build.center, e.collider->ShapeRotation(rotation));
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

bool SameChildTransform(const btTransform& local, ColliderEntry& e) {
    const btTransform& placed = e.body->compound->getChildTransform(e.childIndex);
    // The negated comparison makes a NaN position count as moved. The limit is on the squared
    // length: 1e-12 stands for a distance of 1e-6.
    if (!((local.getOrigin() - placed.getOrigin()).length2() < 1e-12f)) {
        return false;
    }
    if (!e.childRotationKnown) {
        e.childRotation = placed.getRotation();
        e.childRotationKnown = true;
    }
    // A quaternion and its negative are the same rotation, so dots of 1 and -1 both mean equal.
    return std::fabs(std::fabs(local.getRotation().dot(e.childRotation)) - 1.0f) < 1e-7f;
}

} // namespace engine::detail
