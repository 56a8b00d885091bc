/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies, and runs the fixed
 * step and the queries on it. A solid collider under a registered body becomes a child of that
 * body's compound shape; others get a collision object of their own. Attach makes that choice and
 * Detach undoes it, so a change of shape, trigger state or owner goes through both. Components
 * point to their entries through entry_, where null means not registered. OnFixedStep syncs
 * transforms, steps Bullet, writes results back and only then delivers contact events, whose
 * callbacks may change the world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapePoses.h"
#include "engine/physics/WorldQueries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBullet;
using detail::PoseOfTransform;
using detail::ShapeTransformOf;
using detail::ToBullet;

namespace {

// The user index tells which entry type the user pointer holds, so both must be set together, as
// CreateObject and AddRigidbody do. A body answers with the layer of the rigid body's object,
// whatever the layers of the colliders in its compound.
int LayerOfObject(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case detail::KindCollider:
        return static_cast<const ColliderEntry*>(object->getUserPointer())->collider->gameObject()->layer();
    case detail::KindBody:
        return static_cast<const BodyEntry*>(object->getUserPointer())->rigidbody->gameObject()->layer();
    default:
        return 0;
    }
}

bool IsDynamic(const btCollisionObject* object) {
    return !object->isStaticOrKinematicObject() &&
           (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

// Pairs the broadphase keeps: a dynamic body and something solid, on layers that collide. Triggers are
// found separately (see FindTriggerPairs), so they never form pairs here.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const LayerCollisionMatrix& m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (a == nullptr || b == nullptr || a->getUserIndex() == detail::KindNone ||
            b->getUserIndex() == detail::KindNone) {
            return false;
        }
        if (!IsDynamic(a) && !IsDynamic(b)) {
            return false;
        }
        // The flags are joined with OR, so one side without contact response is enough to reject
        // the pair. Besides triggers, this covers controllers whose detectCollisions is off.
        if (((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) !=
            0) {
            return false;
        }
        return matrix.Collides(LayerOfObject(a), LayerOfObject(b));
    }
    // Held by reference, so a change made through IgnoreLayerCollision is seen without telling the
    // filter.
    const LayerCollisionMatrix& matrix;
};

// Checks the layers again each step, since objects may change layer while they touch.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, const LayerCollisionMatrix& m)
        : btCollisionDispatcher(configuration), matrix(m) {
        setNearCallback(&FilteringDispatcher::NearCallback);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        // The cast holds because the constructor installs this callback on its own dispatcher
        // only.
        auto& self = static_cast<FilteringDispatcher&>(dispatcher);
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!self.matrix.Collides(LayerOfObject(a), LayerOfObject(b))) {
            // Contacts found in earlier steps stay in the pair's manifolds, and the solver would
            // go on using them if this returned without clearing. The algorithm is null until the
            // pair has first been processed.
            if (pair.m_algorithm != nullptr) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) {
                    manifolds[i]->clearManifold();
                }
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
    const LayerCollisionMatrix& matrix;
};

// Unity-style drag (the velocity loses drag x dt of itself per step) as Bullet's damping factor.
float DragToDamping(float drag, float dt) {
    // The share of velocity left after one step. A drag of 60 at dt 0.02 gives 1 - 1.2, clamped to
    // 0, which means a full stop.
    float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    if (keep <= 0.0f) {
        return 1.0f;
    }
    // Bullet multiplies velocity by (1 - damping)^dt, so the wanted share is raised to 1/dt to
    // cancel that. With drag 1 and dt 0.02, keep is 0.98, 0.98^50 is about 0.364 and damping about
    // 0.636; one step then leaves 0.98 of the velocity.
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

} // namespace

// The Bullet world borrows the configuration, dispatcher, broadphase, solver and pair filter as
// raw pointers and frees none of them, so those members must outlive world_.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<FilteringDispatcher>(configuration_.get(), matrix_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<PairFilter>(matrix_)),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      queries_(std::make_unique<detail::WorldQueries>(*world_)),
      tracker_(std::make_unique<detail::ContactTracker>()) {
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(ToBullet(gravity_));
    // Static objects get their bounds updated when they move (see PlaceObject), not every step.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies normally leave before the service goes; any left are detached here.
    for (auto& e : colliders_) {
        // Colliders that are part of a body's compound have no object of their own.
        if (e->object) {
            world_->removeCollisionObject(e->object.get());
        }
        e->collider->entry_ = nullptr;
    }
    for (auto& b : bodies_) {
        world_->removeRigidBody(b->body.get());
        b->rigidbody->entry_ = nullptr;
    }
    // The entries own the Bullet objects, so they are freed only after the world has let go of
    // them.
    colliders_.clear();
    bodies_.clear();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry_ != nullptr) {
        return;
    }
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry& e = *owned;
    e.collider = &collider;
    e.transform = collider.transform();
    e.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    // A controller is never treated as a trigger, even when its isTrigger is set.
    e.trigger = collider.isTrigger() && !e.controller;
    collider.entry_ = &e;
    // The index equals the entry's position in colliders_; EraseEntry renumbers to keep this true.
    e.index = colliders_.size();
    colliders_.push_back(std::move(owned));
    // The shape must exist before Attach, which hands it to a compound or to a new collision
    // object.
    BuildShape(e);
    Attach(e);
    e.version = collider.transform()->version();
    WatchEntry(e, *collider.transform());
    freshColliders_.push_back(&e);
}

// The order matters: the entry leaves the Bullet world and each list of raw pointers before
// EraseEntry frees it. Exit events go out last, when script code can no longer meet a half-removed
// collider. A collider being destroyed is passed to Deliver as the one to skip.
void PhysicsWorld::RemoveCollider(Collider& collider, bool destroying) {
    ColliderEntry* e = collider.entry_;
    if (e == nullptr) {
        return;
    }
    Detach(*e);
    collider.entry_ = nullptr;
    std::erase(freshColliders_, e);
    UnwatchEntry(*e);
    EraseEntry(*e);
    std::vector<detail::ContactEvent> exits = tracker_->Forget(&collider);
    Deliver(exits, destroying ? &collider : nullptr);
}

void PhysicsWorld::EraseEntry(ColliderEntry& entry) {
    ++entriesVersion_;
    auto it =
        std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == &entry; });
    if (it != colliders_.end()) {
        it = colliders_.erase(it);
        // Later entries move down by one: after erasing index 2 of 5, the old 3 and 4 become 2 and
        // 3. Closing the gap this way, not by swapping in the last entry, keeps the creation
        // order.
        for (; it != colliders_.end(); ++it) {
            (*it)->index = static_cast<std::size_t>(it - colliders_.begin());
        }
    }
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (e == nullptr) {
        return;
    }
    // Detach comes before BuildShape because the collision object or compound still points to the
    // old shape, which BuildShape replaces. The trigger state is refreshed before Attach, which
    // chooses by it.
    Detach(*e);
    e->trigger = collider.isTrigger() && !e->controller;
    BuildShape(*e);
    Attach(*e);
    e->version = collider.transform()->version();
}

void PhysicsWorld::BuildShape(ColliderEntry& e) {
    Vector3 scale = e.collider->transform()->lossyScale();
    e.build = e.collider->BuildShape(scale);
    if (!e.build.shape) {
        // A collider that yields no shape gets an empty compound, so later code can use the shape
        // without a null test and it simply touches nothing.
        e.build.shape = std::make_unique<btCompoundShape>();
    }
    // Lets a child shape inside a body's compound be traced back to its collider; the compound
    // itself points to the body.
    e.build.shape->setUserPointer(&e);
    e.builtScale = scale;
}

// Walks from the collider's own object towards the root, so the nearest registered rigid body
// wins. Bodies without an entry are passed over, and null means that no body carries the collider.
BodyEntry* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
            if (body->entry_ != nullptr) {
                return body->entry_;
            }
        }
    }
    return nullptr;
}

BodyEntry* PhysicsWorld::CachedBodyFor(ColliderEntry& e) const {
    unsigned long long hierarchy = Transform::hierarchyVersion();
    // The cached owner holds only while neither the transform hierarchy nor the set of bodies has
    // changed. Whoever adds or removes a body must raise bodiesVersion_ before asking, or a stale
    // owner comes back.
    if (e.ownerHierarchy != hierarchy || e.ownerBodies != bodiesVersion_) {
        e.owner = FindBodyFor(*e.collider);
        e.ownerHierarchy = hierarchy;
        e.ownerBodies = bodiesVersion_;
    }
    return e.owner;
}

// Two links are kept: attached is the body the collider rides on, while body is set only when its
// shape sits in that body's compound. A trigger on a body therefore has attached set, body null
// and an object of its own; a controller has neither link.
void PhysicsWorld::Attach(ColliderEntry& e) {
    ++entriesVersion_;
    e.attached = e.controller ? nullptr : CachedBodyFor(e);
    if (e.attached != nullptr && !e.trigger) {
        e.body = e.attached;
        e.body->members.push_back(&e);
        RebuildCompound(*e.body);
        return;
    }
    CreateObject(e);
}

void PhysicsWorld::Detach(ColliderEntry& e) {
    ++entriesVersion_;
    if (e.object) {
        world_->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    if (e.body != nullptr) {
        // The body is kept in a local because the link is cleared before the rebuild. The rebuild
        // itself is needed so that the compound stops pointing to this shape, which the caller may
        // be about to replace or free.
        BodyEntry* body = e.body;
        std::erase(body->members, &e);
        e.body = nullptr;
        e.childIndex = -1;
        RebuildCompound(*body);
    }
    e.attached = nullptr;
}

void PhysicsWorld::CreateObject(ColliderEntry& e) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(e.build.shape.get());
    object->setUserIndex(detail::KindCollider);
    object->setUserPointer(&e);
    int flags = 0;
    bool moving = e.controller || e.attached != nullptr;
    // Controllers and triggers riding on a body are moved by code, hence kinematic; a collider
    // with no body is static.
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (e.controller && !static_cast<CharacterController*>(e.collider)->detectCollisions()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    if (moving) {
        // Keeps Bullet from putting an object to sleep that code may move at any time.
        object->setActivationState(DISABLE_DEACTIVATION);
    }
    btTransform pose = ShapeTransformOf(e);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    e.object = std::move(object);
    ++objectsAddedSinceOptimize_;
    // The group and mask here don't decide which pairs form: with an overlap callback installed,
    // Bullet asks PairFilter instead.
    world_->addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

// Needs e.object, which members of a compound don't have; ControllerMoved tests for it first.
void PhysicsWorld::PlaceObject(ColliderEntry& e) {
    btTransform pose = ShapeTransformOf(e);
    e.object->setWorldTransform(pose);
    e.object->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(e.object.get());
}

void PhysicsWorld::RebuildCompound(BodyEntry& b) {
    bool inWorld = b.body->isInWorld();
    if (inWorld) {
        // The body leaves the world while its shape changes, so that pairs and contacts computed
        // for the old compound are dropped with it.
        world_->removeRigidBody(b.body.get());
    }
    auto compound = std::make_unique<detail::BodyCompound>(static_cast<int>(b.members.size()));
    btTransform bodyPose = PoseOfTransform(*b.rigidbody->transform());
    // Child poses are relative to the body: with the body at (5, 0, 0) and a shape at (5, 1, 0),
    // both unrotated, the child sits at (0, 1, 0).
    btTransform toBody = bodyPose.inverse();
    for (std::size_t i = 0; i < b.members.size(); ++i) {
        ColliderEntry& m = *b.members[i];
        // Children are added in the order of members, so this index is valid in both lists.
        m.childIndex = static_cast<int>(i);
        m.childRotationKnown = false;
        compound->addChildShape(toBody * ShapeTransformOf(m), m.build.shape.get());
    }
    compound->setUserPointer(&b);
    b.body->setCollisionShape(compound.get());
    // The old compound is freed by this assignment, so the body must already point to the new one.
    // ApplyBodySettings follows because the inertia is computed from b.compound.
    b.compound = std::move(compound);
    ApplyBodySettings(b);
    if (inWorld) {
        world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
}

void PhysicsWorld::ApplyBodySettings(BodyEntry& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic()) {
        // setMassProps(0) marks the body static; it is moved by code, so kinematic it is.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body that turns kinematic would otherwise keep the speed it had while simulated.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
        // Bullet takes mass 0 to mean an immovable body, so a dynamic one gets at least a tiny
        // mass.
        float mass = std::max(rb.mass(), 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0) {
            b.compound->calculateLocalInertia(mass, inertia);
        } else {
            // Without shapes there is nothing to compute inertia from, and Bullet reads zero
            // inertia as no rotation at all. A mass of 2 gives 0.2 on each axis.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
        body.setMassProps(mass, inertia);
        // Undoes the state set for a kinematic body, so that a body made dynamic again can fall
        // asleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
    }
    int c = static_cast<int>(rb.constraints());
    // A set bit freezes its axis: constraints of 4 give a linear factor of (1, 0, 1), so the body
    // can't move along y.
    auto free = [c](int bit) { return (c & bit) != 0 ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(2), free(4), free(8)));
    if (rb.freezeRotation()) {
        body.setAngularFactor(btVector3(0, 0, 0));
    } else {
        body.setAngularFactor(btVector3(free(16), free(32), free(64)));
    }
    // Without this flag, addRigidBody would overwrite the body's gravity with the world's, and
    // useGravity would have no effect.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBullet(gravity_) : btVector3(0, 0, 0));
    body.setSleepingThresholds(0.1f, 0.1f);
    // setMassProps changes only the local inertia; the world-space tensor has to be recomputed
    // from it.
    body.updateInertiaTensor();
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    if (rb.entry_ != nullptr) {
        return;
    }
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& b = *owned;
    b.rigidbody = &rb;
    b.compound = std::make_unique<detail::BodyCompound>();
    // No motion state is given, so Bullet doesn't exchange poses with the engine by itself; they
    // are copied explicitly.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass(), 1e-7f), nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(detail::KindBody);
    b.body->setUserPointer(&b);
    btTransform pose = PoseOfTransform(*rb.transform());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    rb.entry_ = &b;
    // Raised before the loop over colliders below, so that CachedBodyFor searches again and can
    // find this body.
    ++bodiesVersion_;
    bodies_.push_back(std::move(owned));
    ApplyBodySettings(b);
    // RemoveRigidbody saves these velocities, so a body that is removed and added again carries on
    // at its old speed.
    if (!rb.isKinematic()) {
        b.body->setLinearVelocity(ToBullet(rb.velocity_));
        b.body->setAngularVelocity(ToBullet(rb.angularVelocity_));
    }
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.version = rb.transform()->version();
    freshBodies_.push_back(&b);
    // Colliders already in the world below the body now move with it.
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true)) {
        ColliderEntry* e = c->entry_;
        // A collider whose nearest body is a different one, such as a nested rigid body, stays
        // where it is.
        if (e != nullptr && !e->controller && CachedBodyFor(*e) == &b) {
            Detach(*e);
            Attach(*e);
        }
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (b == nullptr) {
        return;
    }
    rb.velocity_ = FromBullet(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBullet(b->body->getAngularVelocity());
    std::vector<ColliderEntry*> moved;
    for (auto& e : colliders_) {
        // Catches both the shapes in the compound and the triggers that only ride on the body.
        if (e->attached == b || e->body == b) {
            moved.push_back(e.get());
        }
    }
    for (ColliderEntry* e : moved) {
        if (e->object) {
            world_->removeCollisionObject(e->object.get());
            e->object.reset();
        }
        // The links are cleared by hand because Detach would rebuild the compound of the departing
        // body once for every collider.
        e->body = nullptr;
        e->childIndex = -1;
        e->attached = nullptr;
    }
    world_->removeRigidBody(b->body.get());
    // The entry is unlinked and the version raised before the colliders are attached again;
    // otherwise the owner search could return the body being removed.
    rb.entry_ = nullptr;
    ++bodiesVersion_;
    std::erase(freshBodies_, b);
    std::erase(staleBounds_, b);
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == b; });
    // Keeps the entry alive until the function ends, after its former colliders have found their
    // new place.
    std::unique_ptr<BodyEntry> owned = std::move(*it);
    bodies_.erase(it);
    // Its colliders stay in the world: static now, or with a rigid body further up.
    for (ColliderEntry* e : moved) {
        Attach(*e);
    }
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (b == nullptr) {
        return;
    }
    // Adding the body again makes the broadphase judge its pairs anew: one that turns from
    // kinematic to dynamic can now collide with static objects, which PairFilter refused before.
    world_->removeRigidBody(b->body.get());
    ApplyBodySettings(*b);
    world_->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Wakes a sleeping body so that it reacts to the new settings. A kinematic one keeps
    // DISABLE_DEACTIVATION, which Bullet doesn't replace here.
    b->body->activate(true);
    // Triggers that ride on the body report against moving things only while it exists; nothing to redo.
}

void PhysicsWorld::ControllerMoved(CharacterController& controller) {
    ColliderEntry* e = controller.entry_;
    if (e == nullptr || !e->object) {
        return;
    }
    PlaceObject(*e);
    e->version = controller.transform()->version();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warningf("Physics.IgnoreLayerCollision: layers {} and {} must be 0 to 31", a, b);
        return;
    }
    // The filter and the dispatcher share this matrix, so pairs already touching stop colliding at
    // the next step, when NearCallback reads it.
    matrix_.SetIgnore(a, b, ignore);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::OnFixedStep(float dt) {
    // Written as a negation so that NaN is rejected too, which a test for dt <= 0 would let
    // through.
    if (!(dt > 0.0f)) {
        return;
    }
    SyncTransforms();
    if (objectsAddedSinceOptimize_ > 64) {
        // Many objects went in one by one (a scene was built): rebalance the broadphase trees once, so
        // that ray casts walk few nodes.
        broadphase_->optimize();
        objectsAddedSinceOptimize_ = 0;
    }
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        const Rigidbody& rb = *b->rigidbody;
        // Only the part that was asked for is replaced: a pending position keeps the current
        // rotation, and the reverse.
        if (b->movePending || b->rotatePending) {
            btTransform pose = body.getWorldTransform();
            if (b->movePending) {
                pose.setOrigin(ToBullet(b->movePosition));
            }
            if (b->rotatePending) {
                pose.setRotation(ToBullet(b->moveRotation));
            }
            body.setWorldTransform(pose);
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // pose and its world pose, so the old pose is left in place: a move of 0.1 in a step
            // of 0.02 counts as speed 5 and pushes what it meets. A dynamic body is teleported, so
            // both poses change and no gap remains.
            if (!rb.isKinematic()) {
                body.setInterpolationWorldTransform(pose);
            }
            body.activate(true);
        }
        // Set again each step, so a changed gravity_ reaches the bodies without a call to
        // RigidbodyChanged.
        body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBullet(gravity_) : btVector3(0, 0, 0));
        body.setDamping(DragToDamping(rb.drag(), dt), DragToDamping(rb.angularDrag(), dt));
        // Saved now because the solver changes the velocity during the step.
        b->velocityBeforeStep = body.getLinearVelocity();
    }
    // With zero substeps allowed, Bullet advances exactly once by dt instead of saving up time and
    // interpolating.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();

    tracker_->BeginStep();
    FindTriggerPairs();
    FindCollisionPairs();
    // Runs last and outside any loop over colliders_ or bodies_, since callbacks may add or remove
    // entries. Null means that neither side is skipped.
    Deliver(tracker_->EndStep(), nullptr);
}

void PhysicsWorld::OnFrameEnd() {
    // SyncFresh comes before the lists of components added since the last frame end are emptied.
    SyncFresh();
    freshColliders_.clear();
    freshBodies_.clear();
}

// ---------------------------------------------------------------------------------------------
// Queries

detail::QueryFilter PhysicsWorld::Filter(int layerMask, QueryTriggerInteraction triggers) const {
    detail::QueryFilter filter;
    filter.layerMask = layerMask;
    // An explicit choice beats the global setting: Collide sees triggers even when
    // queriesHitTriggers_ is false. Any value other than Collide and UseGlobal leaves them out.
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
    return filter;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    // Comes first in each query, so that any catching up with moved transforms is done before the
    // world is searched.
    BeforeQuery();
    return queries_->Raycast(origin, direction, maxDistance, Filter(layerMask, triggers), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    BeforeQuery();
    return queries_->RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers));
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) {
    BeforeQuery();
    return queries_->SphereCast(origin, radius, direction, maxDistance, Filter(layerMask, triggers), hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    BeforeQuery();
    return queries_->OverlapSphere(center, radius, Filter(layerMask, triggers));
}

} // namespace engine
