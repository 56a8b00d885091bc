/*
 * Finds the pairs of colliders that touch in a step and passes them to the contact tracker, then
 * hands out the resulting events. Trigger pairs come from a fresh contact test for each listed
 * trigger, so they depend on the poses Bullet holds at that moment. Collision pairs are read from
 * the manifolds the dispatcher already holds from the step, so nothing is tested again. Both
 * searches map Bullet objects back to collider entries, filter the pairs and report the survivors
 * with the velocities of both sides.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

// The world's trigger and collision pairs of a step, found for the contact events.

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBullet;
using detail::ToBullet;

namespace {

constexpr float kTouchDistance = 0.005f; // manifold points closer than this count as touching

// An attached body takes precedence over the controller flag. Its stored velocity is used instead
// of Bullet's current one, which the solver may already have changed by the time contacts are
// read.
Vector3 VelocityOf(const ColliderEntry& e) {
    if (e.attached != nullptr) {
        return FromBullet(e.attached->velocityBeforeStep);
    }
    if (e.controller) {
        return static_cast<const CharacterController*>(e.collider)->velocity();
    }
    return Vector3::zero;
}

} // namespace

// Gives the same answer whichever way round the pair is passed. A kinematic body still counts as
// moving here, because only the attachment is looked at: a static trigger reports it, but not a
// bare wall.
bool PhysicsWorld::TriggerPairAllowed(const ColliderEntry& a, const ColliderEntry& b) const {
    if (&a == &b || (!a.trigger && !b.trigger)) {
        return false;
    }
    if (a.attached != nullptr && a.attached == b.attached) {
        return false; // parts of one body
    }
    if (a.attached == nullptr && b.attached == nullptr && !a.controller && !b.controller) {
        return false; // nothing moving: static triggers report only bodies and controllers
    }
    return matrix_.Collides(a.collider->gameObject()->layer(), b.collider->gameObject()->layer());
}

void PhysicsWorld::FindTriggerPairs() {
    struct Gather final : btCollisionWorld::ContactResultCallback {
        Gather(const PhysicsWorld& w, ColliderEntry& t) : world(w), trigger(t) {}
        // A coarse filter before any shapes are tested. An object standing for one collider can be
        // judged at once.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == trigger.object.get()) {
                return false;
            }
            if (object->getUserIndex() == detail::KindCollider) {
                return world.TriggerPairAllowed(trigger,
                                                *static_cast<const ColliderEntry*>(object->getUserPointer()));
            }
            // A body's object may stand for many colliders, so it is let through and judged per
            // child in addSingleResult.
            return object->getUserIndex() == detail::KindBody;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet also reports points that are close but still apart; a distance of exactly 0
            // counts as an overlap.
            if (cp.getDistance() > 0.0f) {
                return 0;
            }
            const btCollisionObjectWrapper* other =
                w0->getCollisionObject() == trigger.object.get() ? w1 : w0;
            // Climbs to the wrapper directly below the outermost one, whose index names the
            // compound's child. With a chain of compound, child 3 and something nested in child 3,
            // it stops at child 3. An object without nested wrappers passes -1.
            const btCollisionObjectWrapper* leaf = other;
            while (leaf->m_parent != nullptr && leaf->m_parent->m_parent != nullptr) {
                leaf = leaf->m_parent;
            }
            ColliderEntry* e =
                detail::EntryOf(other->getCollisionObject(), leaf->m_parent != nullptr ? leaf->m_index : -1);
            if (e != nullptr && world.TriggerPairAllowed(trigger, *e)) {
                // An entry is added once per contact point, so Touch can run several times for one
                // pair in a step.
                found.push_back(e);
            }
            return 0;
        }
        const PhysicsWorld& world;
        ColliderEntry& trigger;
        std::vector<ColliderEntry*> found;
    };
    // Two overlapping triggers that are both listed each run their own test, so their pair is
    // reported from both sides.
    for (ColliderEntry* e : ObjectsOfTheStep().triggers) {
        Gather gather(*this, *e);
        world_->contactTest(e->object.get(), gather);
        for (ColliderEntry* other : gather.found) {
            tracker_->Touch(e->collider, other->collider, detail::ContactKind::Trigger, nullptr,
                            VelocityOf(*e), VelocityOf(*other));
        }
    }
}

void PhysicsWorld::FindCollisionPairs() {
    int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Manifolds keep points that have drifted slightly apart. A gap of 0.003 still counts
            // as touching, one of 0.02 does not.
            if (pt.getDistance() > kTouchDistance) {
                continue;
            }
            // Points of one manifold can lie on different children of a compound, so the entries
            // are looked up for each point.
            ColliderEntry* ea = detail::EntryOf(a, pt.m_index0);
            ColliderEntry* eb = detail::EntryOf(b, pt.m_index1);
            if (ea == nullptr || eb == nullptr || ea->trigger || eb->trigger) {
                continue;
            }
            if (ea->attached != nullptr && ea->attached == eb->attached) {
                continue;
            }
            bool dynamicA = ea->attached != nullptr && !ea->attached->rigidbody->isKinematic();
            bool dynamicB = eb->attached != nullptr && !eb->attached->rigidbody->isKinematic();
            // At least one side must ride on a non-kinematic body; two kinematic bodies, or a
            // kinematic one against a static collider, report nothing.
            if (!dynamicA && !dynamicB) {
                continue;
            }
            // The contact position is midway between the two surfaces. Bullet's normal points from
            // B towards A, so the order of ea and eb below must stay that of body 0 and body 1.
            detail::ContactSample sample{
                FromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                FromBullet(pt.m_normalWorldOnB), pt.getDistance()};
            tracker_->Touch(ea->collider, eb->collider, detail::ContactKind::Collision, &sample,
                            VelocityOf(*ea), VelocityOf(*eb));
        }
    }
}

// Events go out in list order, each with the same `skip`.
void PhysicsWorld::Deliver(const std::vector<detail::ContactEvent>& events, const Collider* skip) {
    for (const detail::ContactEvent& event : events) {
        detail::DeliverContact(event, skip);
    }
}

} // namespace engine
