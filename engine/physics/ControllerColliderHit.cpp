/*
 * Reads the object, transform and rigid body of a controller hit through its collider, each giving
 * nullptr when the hit has no collider.
 */
#include "engine/physics/ControllerColliderHit.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject* ControllerColliderHit::gameObject() const {
    return collider != nullptr ? collider->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
    return collider != nullptr ? collider->transform() : nullptr;
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

} // namespace engine
