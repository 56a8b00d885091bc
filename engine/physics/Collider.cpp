/*
 * Ties a collider's lifetime to its record in the physics world and supplies Bullet-based geometry
 * queries for shapes that don't override them. Enabling registers the collider and disabling
 * removes it; entry_ is the link in between, and a null entry_ makes the queries return their
 * empty answers. Raycast and ClosestPoint take the pose from that record and pass it to the
 * virtual IntersectRay and NearestPoint. Changed settings reach the world through ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Gives nullptr instead of failing when the engine or its physics world is absent, so that
// colliders can still be torn down then.
PhysicsWorld* FindWorld() {
    Engine* engine = Engine::currentOrNull();
    return engine != nullptr ? engine->Find<PhysicsWorld>() : nullptr;
}

// Clips the ray to the box [lo, hi] (grown a little); false when it misses the box.
bool ClipToBox(const Vector3& origin, const Vector3& dir, float maxDistance, const btVector3& lo,
               const btVector3& hi, float& enter, float& exit) {
    // Narrows [enter, exit] axis by axis to the stretch of ray inside the box. For a ray from x =
    // 0 along +x and a box from 2 to 4, the grown sides give enter 1.99 and exit 4.01, or
    // maxDistance if that is shorter.
    enter = 0.0f;
    exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float l = lo[i] - 0.01f;
        float h = hi[i] + 0.01f;
        // A ray parallel to these two sides can't be divided by its direction; it passes only if
        // it starts between them.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < l || origin[i] > h) {
                return false;
            }
            continue;
        }
        float t0 = (l - origin[i]) / dir[i];
        float t1 = (h - origin[i]) / dir[i];
        // A negative direction meets the high side first.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    return true;
}

} // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // Still set only if OnDisable has not run; the world must then drop its record before this
    // object's memory goes.
    if (entry_ != nullptr) {
        if (PhysicsWorld* world = FindWorld()) {
            world->RemoveCollider(*this, true);
        }
        entry_ = nullptr;
    }
}

void Collider::OnEnable() {
    Engine::current().Get<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (entry_ == nullptr) {
        return;
    }
    if (PhysicsWorld* world = FindWorld()) {
        // Tells the world whether the collider is going away for good or is only being switched
        // off.
        bool destroying = destroyRequested() || gameObject()->destroyRequested();
        world->RemoveCollider(*this, destroying);
    }
    // Cleared even when no world was found, since the record must not be used after this.
    entry_ = nullptr;
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) {
        return;
    }
    isTrigger_ = trigger;
    // The geometry is the same, but the world has to take up the new trigger state.
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Nothing to update while disabled.
    if (entry_ == nullptr) {
        return;
    }
    if (PhysicsWorld* world = FindWorld()) {
        world->ColliderChanged(*this);
    }
}

Bounds Collider::bounds() const {
    if (entry_ == nullptr || !entry_->build.shape) {
        return Bounds();
    }
    btVector3 lo;
    btVector3 hi;
    // Uses the transform Bullet holds, so a collider moved by code reports its old box until the
    // world syncs.
    entry_->build.shape->getAabb(detail::WorldTransformOf(*entry_), lo, hi);
    Bounds b;
    b.SetMinMax(detail::FromBullet(lo), detail::FromBullet(hi));
    return b;
}

Rigidbody* Collider::attachedRigidbody() const {
    return entry_ != nullptr && entry_->attached != nullptr ? entry_->attached->rigidbody : nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (entry_ == nullptr) {
        return position;
    }
    return NearestPoint(detail::WorldPoseOf(*entry_), position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (entry_ == nullptr || ray.direction == Vector3::zero) {
        return false;
    }
    float distance = 0.0f;
    Vector3 normal;
    if (!IntersectRay(detail::WorldPoseOf(*entry_), ray.origin, ray.direction, maxDistance, distance,
                      normal)) {
        return false;
    }
    // hit is written only on success; on a miss the caller's value stays as it was.
    hit = RaycastHit{ray.GetPoint(distance), normal, distance, const_cast<Collider*>(this)};
    return true;
}

bool Collider::IntersectRay(const detail::ShapePose& pose, const Vector3& origin, const Vector3& direction,
                            float maxDistance, float& distance, Vector3& normal) const {
    if (entry_ == nullptr || !entry_->build.shape) {
        return false;
    }
    const btCollisionShape* shape = entry_->build.shape.get();
    btTransform world = detail::MakeTransform(pose.position, pose.rotation);
    btVector3 lo;
    btVector3 hi;
    shape->getAabb(world, lo, hi);
    float enter = 0.0f;
    float exit = 0.0f;
    // Cheap rejection first. The clipped range also shortens the segment given to Bullet, which
    // keeps the hit fraction precise on long rays.
    if (!ClipToBox(origin, direction, maxDistance, lo, hi, enter, exit)) {
        return false;
    }
    unsigned flags = 0;
    if (shape->isConvex()) {
        btGjkEpaSolver2::sResults inside;
        // A negative distance means the origin lies inside the convex shape, which counts as a
        // miss.
        if (btGjkEpaSolver2::SignedDistance(detail::ToBullet(origin), 0.0f,
                                            static_cast<const btConvexShape*>(shape), world, inside) < 0.0f) {
            return false;
        }
        flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    } else {
        // Meshes and terrains are one-sided: a ray from behind a face passes through it.
        flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    btVector3 from = detail::ToBullet(origin + direction * enter);
    btVector3 to = detail::ToBullet(origin + direction * exit);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_flags = flags;
    btTransform fromT(btQuaternion::getIdentity(), from);
    btTransform toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(detail::CarrierOf(*entry_)),
                                    shape, world, result);
    // The fraction starts at 1 and falls on a hit, so 1 means nothing was struck.
    if (result.m_closestHitFraction >= 1.0f || result.m_collisionObject == nullptr) {
        return false;
    }
    // Maps the fraction of the clipped segment back to the whole ray: with enter 1.99, exit 4.01
    // and fraction 0.5 the distance is 1.99 + 2.02 * 0.5 = 3.
    distance = enter + (exit - enter) * result.m_closestHitFraction;
    normal = detail::FromBullet(result.m_hitNormalWorld).normalized();
    // Callers get a normal that faces against the ray, whichever way Bullet reported it.
    if (Vector3::Dot(normal, direction) > 0.0f) {
        normal = -normal;
    }
    return distance <= maxDistance;
}

Vector3 Collider::NearestPoint(const detail::ShapePose& pose, const Vector3& point) const {
    if (entry_ == nullptr || !entry_->build.shape) {
        return point;
    }
    const btCollisionShape* shape = entry_->build.shape.get();
    btTransform world = detail::MakeTransform(pose.position, pose.rotation);
    if (shape->isConvex()) {
        btGjkEpaSolver2::sResults result;
        btScalar d = btGjkEpaSolver2::SignedDistance(detail::ToBullet(point), 0.0f,
                                                     static_cast<const btConvexShape*>(shape), world, result);
        // Inside, touching, or no separated result from the solver: the witness points are not
        // used and the query point is returned.
        if (d <= 0.0f || result.status != btGjkEpaSolver2::sResults::Separated) {
            return point;
        }
        // The first witness lies on the shape, the second on the query point's side.
        return detail::FromBullet(result.witnesses[0]);
    }
    // Meshes and terrains have no inside: the nearest point of their bounds stands in.
    btVector3 lo;
    btVector3 hi;
    shape->getAabb(world, lo, hi);
    Bounds b;
    b.SetMinMax(detail::FromBullet(lo), detail::FromBullet(hi));
    return b.ClosestPoint(point);
}

} // namespace engine
