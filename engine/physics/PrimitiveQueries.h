#pragma once

// Internal to the physics service: exact ray tests and nearest points for the primitive shapes, in the
// shape's own frame (centred on the origin). A ray that starts inside a shape does not hit it; one that
// starts on its surface and points in hits at distance 0.

#include "engine/math/Vector3.h"

namespace engine::detail {

// Ray from `origin` along the unit `direction` against a box of half extents `half`.
bool RayBox(const Vector3& origin, const Vector3& direction, const Vector3& half, float maxDistance,
            float& distance, Vector3& normal);
// The same against a sphere.
bool RaySphere(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
               float& distance, Vector3& normal);
// The same against a capsule along `axis` (0 x, 1 y, 2 z) whose cap centres sit at +-`halfSegment`.
bool RayCapsule(const Vector3& origin, const Vector3& direction, int axis, float halfSegment, float radius,
                float maxDistance, float& distance, Vector3& normal);

// The point of each shape nearest to `point` (the point itself when inside).
Vector3 NearestOnBox(const Vector3& point, const Vector3& half);
Vector3 NearestOnSphere(const Vector3& point, float radius);
Vector3 NearestOnCapsule(const Vector3& point, int axis, float halfSegment, float radius);

} // namespace engine::detail
