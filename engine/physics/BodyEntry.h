#pragma once

// Internal to the physics service: what the world keeps for each enabled rigid body.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class Rigidbody;

namespace detail {

struct ColliderEntry;

// A rigid body's compound shape. Moving a child already leaves that child's bounds in the compound's
// tree of child bounds; the compound's own bounds can be gathered from there, once per step, instead of
// asking every child shape again.
class BodyCompound final : public btCompoundShape {
public:
    explicit BodyCompound(int initialChildCapacity = 0) : btCompoundShape(true, initialChildCapacity) {}

    // The same bounds as recalculateLocalAabb(), read from the child bounds the tree holds.
    void RecalculateLocalAabbFromTree();
};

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
