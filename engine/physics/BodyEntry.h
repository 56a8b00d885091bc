#pragma once

// Internal to the physics service: what the world keeps for each enabled rigid body.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BodyCompound.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class Rigidbody;

namespace detail {

struct ColliderEntry;

// One enabled rigid body: a Bullet body whose compound shape holds the solid colliders on its object
// and its children.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<BodyCompound> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> members; // in compound child order
    unsigned long long version = 0;      // transform version last pushed to or read from Bullet
    // World to body space, as last worked out for the body's transform at `toBodyVersion`.
    btTransform toBody = btTransform::getIdentity();
    unsigned long long toBodyVersion = 0;
    bool toBodyKnown = false;
    btVector3 velocityBeforeStep{0, 0, 0};
    bool boundsStale = false; // a member moved in the compound: its bounds are redone once per step
    bool movePending = false;
    bool rotatePending = false;
    Vector3 movePosition;
    Quaternion moveRotation;
};

} // namespace detail
} // namespace engine
