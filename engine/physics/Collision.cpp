/*
 * Holds one contact report and resolves whose object it concerns. The rigid body's object takes
 * precedence over the collider's, and an empty report yields nullptr.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <stdexcept>
#include <string>

namespace engine {

Collision::Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts,
                     const Vector3& relativeVelocity)
    : collider_(other), rigidbody_(otherBody), contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity) {}

GameObject* Collision::gameObject() const {
    if (rigidbody_ != nullptr) {
        return rigidbody_->gameObject();
    }
    return collider_ != nullptr ? collider_->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go != nullptr ? go->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int index) const {
    // With no contacts even index 0 throws. The returned reference points into this report and
    // must not outlive it.
    if (index < 0 || index >= contactCount()) {
        throw std::out_of_range("Collision::GetContact: index " + std::to_string(index) + " of " +
                                std::to_string(contactCount()));
    }
    return contacts_[static_cast<std::size_t>(index)];
}

} // namespace engine
