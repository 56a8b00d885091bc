#pragma once

// Internal to the physics service: where colliders' shapes and bodies stand, worked out from their
// transforms.

#include "engine/math/Vector3.h"

#include <LinearMath/btTransform.h>

namespace engine {

class Transform;

namespace detail {

struct ColliderEntry;

// The transform's world pose, without scale.
btTransform PoseOfTransform(const Transform& t);
// Where a collider's shape stands according to its transform.
btTransform ShapeTransformOf(const ColliderEntry& e);
// Scales equal to the building's rounding.
bool SameScale(const Vector3& a, const Vector3& b);
// Whether a new place for an entry's compound child is close enough to the place it has to leave it. The
// rotation of the place it has is read from Bullet's matrix once and kept until the place changes.
bool SameChildTransform(const btTransform& local, ColliderEntry& e);

} // namespace detail
} // namespace engine
