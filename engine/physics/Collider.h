#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

namespace detail {
struct ColliderEntry;
struct ShapeBuild;
struct ShapePose;
} // namespace detail

// Base of every collision volume. An enabled collider on an active object is part of the physics world:
// it blocks rigid bodies and character controllers, is found by ray casts and overlap queries, and
// reports OnTrigger... (as a trigger) or OnCollision... callbacks to the behaviours of its object. The
// object's layer decides which queries see it and what it collides with; the transform's scale applies.
// Without a rigid body on its object or an ancestor it is static: moving its transform by code moves it
// (at the next physics step, or at once after Physics::SyncTransforms).
class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports overlaps through OnTriggerEnter / Stay / Exit and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The world-space box around the collider as the physics world holds it; empty while it is disabled.
    Bounds bounds() const;
    // The enabled rigid body this collider moves with (on its object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to `position`; `position` itself when it is inside. A disabled
    // collider returns `position`.
    Vector3 ClosestPoint(const Vector3& position) const;
    // Casts a ray against this collider only; true with `hit` filled when it hits within `maxDistance`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Internal: ray test against the shape at `pose` (see detail::ShapePose). True on a hit within
    // `maxDistance` with the distance and the outward normal; false on a miss or when `origin` is inside.
    virtual bool IntersectRay(const detail::ShapePose& pose, const Vector3& origin, const Vector3& direction,
                              float maxDistance, float& distance, Vector3& normal) const;
    // Internal: the point of the shape at `pose` nearest to `point` (`point` itself when inside).
    virtual Vector3 NearestPoint(const detail::ShapePose& pose, const Vector3& point) const;
    // Internal: builds the Bullet shape for the object's world `scale`.
    virtual detail::ShapeBuild BuildShape(const Vector3& scale) const = 0;
    // Internal: the shape's world rotation for the object's rotation (colliders turn with their object).
    virtual Quaternion ShapeRotation(const Quaternion& objectRotation) const { return objectRotation; }
    // Internal: the world's record of this collider while it is enabled, else nullptr.
    detail::ColliderEntry* entry() const { return entry_; }

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this whenever a shape setting changes, so that the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    detail::ColliderEntry* entry_ = nullptr;
    bool isTrigger_ = false;
};

} // namespace engine
