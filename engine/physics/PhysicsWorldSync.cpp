#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyCompound.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapePoses.h"

#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cstdint>

// The world's side of transforms: bringing Bullet up to date with the colliders and bodies that moved, and
// moving the transforms of bodies after a step.

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBullet;
using detail::PoseOfTransform;
using detail::SameChildTransform;
using detail::SameScale;
using detail::ShapeTransformOf;

void PhysicsWorld::SyncCollider(ColliderEntry& e) {
    const Transform& t = *e.transform;
    unsigned long long version = t.version();
    if (version == e.version) {
        return;
    }
    e.version = version;
    BodyEntry* owner = e.controller ? nullptr : CachedBodyFor(e);
    if (owner != e.attached || !SameScale(t.lossyScale(), e.builtScale)) {
        // Moved under another body, or scaled: rebuilt in its new place.
        Detach(e);
        BuildShape(e);
        Attach(e);
        return;
    }
    if (e.object) {
        PlaceObject(e);
    } else if (e.body != nullptr) {
        btTransform local = ToBodySpace(*e.body) * ShapeTransformOf(e);
        if (!SameChildTransform(local, e)) {
            e.body->compound->updateChildTransform(e.childIndex, local, false);
            e.childRotationKnown = false;
            if (!e.body->boundsStale) {
                e.body->boundsStale = true;
                staleBounds_.push_back(e.body);
            }
        }
    }
}

const btTransform& PhysicsWorld::ToBodySpace(BodyEntry& b) {
    // Worked out once per pose of the body, not once per collider on it.
    const Transform& t = *b.rigidbody->transform();
    unsigned long long version = t.version();
    if (!b.toBodyKnown || b.toBodyVersion != version) {
        b.toBody = PoseOfTransform(t).inverse();
        b.toBodyVersion = version;
        b.toBodyKnown = true;
    }
    return b.toBody;
}

void PhysicsWorld::SyncBody(BodyEntry& b) {
    const Transform& t = *b.rigidbody->transform();
    if (t.version() == b.version) {
        return;
    }
    btTransform pose = PoseOfTransform(t);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    world_->updateSingleAabb(b.body.get());
    b.version = t.version();
}

void PhysicsWorld::SyncTransforms() {
    unsigned long long clock = Transform::clock();
    if (clock != syncedClock_) {
        for (auto& b : bodies_) {
            SyncBody(*b);
        }
        // The colliders whose transforms may have moved since the last sync, in the order of colliders_:
        // the ones, and the order, a walk over every collider would find moved.
        movedBits_.assign((colliders_.size() + 63) / 64, 0);
        watch_.TakeMoved([&](void* user) {
            for (auto* e = static_cast<ColliderEntry*>(user); e != nullptr; e = e->nextOnTransform) {
                movedBits_[e->index / 64] |= std::uint64_t{1} << (e->index % 64);
            }
        });
        moved_.clear();
        for (std::size_t word = 0; word < movedBits_.size(); ++word) {
            for (std::uint64_t bits = movedBits_[word]; bits != 0; bits &= bits - 1) {
                moved_.push_back(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            }
        }
        // Entries can be rebuilt while syncing, never added or removed, so indexing is stable.
        for (std::size_t k = 0; k < moved_.size(); ++k) {
            PrefetchAhead(k);
            SyncCollider(*colliders_[moved_[k]]);
        }
        RefreshCompoundBounds();
        syncedClock_ = clock;
    }
    freshColliders_.clear();
    freshBodies_.clear();
}

void PhysicsWorld::SyncFresh() {
    for (BodyEntry* b : freshBodies_) {
        SyncBody(*b);
    }
    for (ColliderEntry* e : freshColliders_) {
        SyncCollider(*e);
    }
    RefreshCompoundBounds();
}

void PhysicsWorld::PrefetchAhead(std::size_t k) const {
    // The sync visits entries and transforms that sit apart in memory; with many bodies they are no longer
    // in the cache from the last step, so they are fetched a few entries ahead.
    constexpr std::size_t kEntriesAhead = 8;
    constexpr std::size_t kTransformsAhead = 4;
    if (k + kEntriesAhead < moved_.size()) {
        Prefetch(colliders_[moved_[k + kEntriesAhead]].get(), sizeof(ColliderEntry));
    }
    if (k + kTransformsAhead < moved_.size()) {
        Prefetch(colliders_[moved_[k + kTransformsAhead]]->transform, sizeof(Transform));
    }
}

void PhysicsWorld::WatchEntry(ColliderEntry& e, Transform& t) {
    // The entries of one transform form a list, headed by the one the watch holds.
    e.nextOnTransform = static_cast<ColliderEntry*>(watch_.UserOf(watch_.TicketOf(t)));
    e.watch = watch_.Watch(t, &e);
}

void PhysicsWorld::UnwatchEntry(ColliderEntry& e) {
    // A stale ticket: the transform went first, and its watching with it.
    if (auto* head = static_cast<ColliderEntry*>(watch_.UserOf(e.watch))) {
        if (head == &e) {
            if (e.nextOnTransform != nullptr) {
                watch_.SetUser(e.watch, e.nextOnTransform);
            } else {
                watch_.Unwatch(e.watch);
            }
        } else {
            for (ColliderEntry* p = head; p->nextOnTransform != nullptr; p = p->nextOnTransform) {
                if (p->nextOnTransform == &e) {
                    p->nextOnTransform = e.nextOnTransform;
                    break;
                }
            }
        }
    }
    e.nextOnTransform = nullptr;
    e.watch = {};
}

void PhysicsWorld::RefreshCompoundBounds() {
    for (BodyEntry* b : staleBounds_) {
        b->compound->RecalculateLocalAabbFromTree();
        world_->updateSingleAabb(b->body.get());
        b->boundsStale = false;
    }
    staleBounds_.clear();
}

void PhysicsWorld::BeforeQuery() {
    if (autoSyncTransforms_) {
        SyncTransforms();
    } else {
        SyncFresh();
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        Transform* t = b->rigidbody->transform();
        bool moved = false;
        if (b->rigidbody->isKinematic()) {
            moved = b->movePending || b->rotatePending;
        } else {
            moved = body.isActive() || b->movePending || b->rotatePending;
        }
        b->movePending = false;
        b->rotatePending = false;
        if (!moved) {
            continue;
        }
        const btTransform& pose = body.getWorldTransform();
        t->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        b->version = t->version();
        for (ColliderEntry* m : b->members) {
            m->version = m->transform->version();
        }
    }
    // Triggers riding on bodies follow them now, so this step's overlaps use the new poses.
    for (ColliderEntry* e : ObjectsOfTheStep().riding) {
        unsigned long long version = e->transform->version();
        if (version != e->version) {
            PlaceObject(*e);
            e->version = version;
        }
    }
}

const PhysicsWorld::StepObjects& PhysicsWorld::ObjectsOfTheStep() {
    if (stepObjects_.version != entriesVersion_) {
        stepObjects_.triggers.clear();
        stepObjects_.riding.clear();
        for (auto& e : colliders_) {
            if (!e->object) {
                continue;
            }
            if (e->trigger) {
                stepObjects_.triggers.push_back(e.get());
            }
            if (e->attached != nullptr) {
                stepObjects_.riding.push_back(e.get());
            }
        }
        stepObjects_.version = entriesVersion_;
    }
    return stepObjects_;
}

} // namespace engine
