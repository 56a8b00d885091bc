#pragma once

// Internal to the physics service: what the world keeps for each enabled collider.

#include "engine/core/TransformWatch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <memory>

namespace engine {

class Collider;
class Transform;

namespace detail {

struct BodyEntry;

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { KindNone = 0, KindCollider = 1, KindBody = 2 };

// A collision shape built for one collider, and where its origin sits relative to the collider's object
// (along the object's axes, scale applied).
struct ShapeBuild {
    std::unique_ptr<btCollisionShape> shape;
    Vector3 center;
};

// Where a collider's shape is in the world, and the scale it was built for.
struct ShapePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
};

// One enabled collider in the world: either a collision object of its own (static colliders, triggers,
// character controllers) or a child shape of its rigid body's compound.
struct ColliderEntry {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept here so that syncing reads one object
    ShapeBuild build;
    std::unique_ptr<btCollisionObject> object; // set when the collider stands alone
    BodyEntry* body = nullptr;                 // set when its shape is part of a rigid body's compound
    BodyEntry* attached = nullptr;             // the rigid body it moves with (triggers included)
    int childIndex = -1;                       // index in the body's compound
    Vector3 builtScale{1.0f, 1.0f, 1.0f};      // the object's scale when the shape was built
    unsigned long long version = 0;            // transform version last pushed to Bullet
    // The rotation of the shape's place in its body's compound, read back from Bullet's matrix while
    // `childRotationKnown` (cleared whenever that place is set).
    btQuaternion childRotation{0, 0, 0, 1};
    bool childRotationKnown = false;
    // The rigid body found above the collider, valid while the hierarchy and the set of bodies stay.
    BodyEntry* owner = nullptr;
    unsigned long long ownerHierarchy = 0;
    unsigned long long ownerBodies = 0;
    bool trigger = false;
    bool controller = false;
    int layer = 0;
    // Where it stands in the world's list of colliders (the order the sync visits them in).
    std::size_t index = 0;
    // The watching of its transform, and the next entry on the same transform (the watch holds the first).
    TransformWatch::Ticket watch;
    ColliderEntry* nextOnTransform = nullptr;
};

} // namespace detail
} // namespace engine

namespace engine::detail {

// The world transform of the entry's shape as Bullet holds it.
btTransform WorldTransformOf(const ColliderEntry& entry);
// The same as a pose with the scale the shape was built for.
ShapePose WorldPoseOf(const ColliderEntry& entry);
// The Bullet object that carries the entry's shape (its own, or its rigid body's).
const btCollisionObject* CarrierOf(const ColliderEntry& entry);
// The entry a Bullet object stands for; `childIndex` picks among a rigid body's colliders.
ColliderEntry* EntryOf(const btCollisionObject* object, int childIndex);

} // namespace engine::detail
