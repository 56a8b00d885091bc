#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch.
struct ContactPoint {
    Vector3 point;                     // where the surfaces touch, in world space
    Vector3 normal;                    // contact normal, pointing towards the collider told about it
    float separation = 0.0f;           // distance between the surfaces, negative while they overlap
    Collider* thisCollider = nullptr;  // the collider told about the contact
    Collider* otherCollider = nullptr; // the collider it touches
};

// What OnCollisionEnter / Stay / Exit report: the other side of a contact between two colliders.
// Valid during the callback only.
class Collision {
public:
    // An empty report.
    Collision() = default;
    // A report about `other`, touching at `contacts`, moving at `relativeVelocity` relative to the receiver.
    Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts,
              const Vector3& relativeVelocity);

    // The other collider.
    Collider* collider() const { return collider_; }
    // The other collider's rigid body, or nullptr.
    Rigidbody* rigidbody() const { return rigidbody_; }
    // The other rigid body's object, or the other collider's when it has no body.
    GameObject* gameObject() const;
    // The transform of that object.
    Transform* transform() const;
    // The touching points (empty in OnCollisionExit).
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // One touching point; throws std::out_of_range past the end.
    const ContactPoint& GetContact(int index) const;
    // The other side's velocity minus the receiver's, taken before the step that brought them together.
    const Vector3& relativeVelocity() const { return relativeVelocity_; }

private:
    Collider* collider_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    std::vector<ContactPoint> contacts_;
    Vector3 relativeVelocity_;
};

} // namespace engine
