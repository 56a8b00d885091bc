#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast met. The collider pointer is valid for the frame of the query; keep a
// Ref<Collider> to hold on to it longer.
struct RaycastHit {
    Vector3 point;                // where the cast met the surface, in world space
    Vector3 normal;               // the surface normal there, facing back along the cast
    float distance = 0.0f;        // from the cast's origin to the point along its direction
    Collider* collider = nullptr; // the collider that was hit

    // The rigid body the hit collider moves with, or nullptr.
    Rigidbody* rigidbody() const;
    // The transform of that rigid body, or of the collider when it has none.
    Transform* transform() const;
};

} // namespace engine
