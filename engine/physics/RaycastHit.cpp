/*
 * Finds the body and transform a hit belongs to by way of its collider; a hit with no collider
 * gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) {
        return body->transform();
    }
    return collider != nullptr ? collider->transform() : nullptr;
}

} // namespace engine
