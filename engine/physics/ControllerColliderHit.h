#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnControllerColliderHit reports: a collider a character controller ran into while moving.
// Valid during the callback only.
struct ControllerColliderHit {
    CharacterController* controller = nullptr; // the controller that moved
    Collider* collider = nullptr;              // the collider it hit
    Vector3 point;                             // where it touched, in world space
    Vector3 normal;                            // the surface normal there, facing the controller
    Vector3 moveDirection;                     // direction of the part of the move that hit
    float moveLength = 0.0f;                   // length of that part of the move

    // The hit collider's object.
    GameObject* gameObject() const;
    // The hit collider's transform.
    Transform* transform() const;
    // The rigid body the hit collider moves with, or nullptr.
    Rigidbody* rigidbody() const;
};

} // namespace engine
