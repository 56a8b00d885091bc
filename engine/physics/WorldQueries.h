#pragma once

// Internal to the physics service: ray casts, sphere casts, overlaps and shape sweeps against the
// Bullet world, with the engine's filtering (layer masks, triggers, colliders to skip).

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

class btCollisionWorld;
class btConvexShape;

namespace engine {

class Collider;
class LayerCollisionMatrix;
class Transform;

namespace detail {

struct ColliderEntry;
struct SweepCandidates;

// Which colliders a query considers.
struct QueryFilter {
    int layerMask = ~0;                           // layers seen
    bool hitTriggers = true;                      // whether triggers are seen
    const Transform* ignoreRoot = nullptr;        // colliders on this object and below are skipped
    int collisionLayer = -1;                      // with `matrix`: layers not colliding with it are skipped
    const LayerCollisionMatrix* matrix = nullptr; // the world's layer collision matrix
    bool skipPassiveControllers = false;          // skip controllers that turned detectCollisions off

    bool Accepts(const ColliderEntry& entry) const;
};

// The first thing a swept shape touches.
struct SweepResult {
    float distance = 0.0f;          // along the sweep
    Vector3 point;                  // touching point on the surface
    Vector3 normal;                 // surface normal, facing the swept shape
    ColliderEntry* entry = nullptr; // what was touched
};

// A collider a shape overlaps, and how to leave it.
struct Penetration {
    ColliderEntry* entry = nullptr;
    Vector3 normal; // direction that moves the shape out
    float depth = 0.0f;
};

class WorldQueries {
public:
    // With `pruned` false, sweeps go through Bullet's own convexSweepTest object by object and child by
    // child: the plain path the pruned one must always agree with, bit for bit.
    explicit WorldQueries(btCollisionWorld& world, bool pruned = true) : world_(world), pruned_(pruned) {}

    // The Bullet world queried.
    btCollisionWorld& world() const { return world_; }

    // The nearest hit along the ray within `maxDistance`, skipping colliders that contain `origin`.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 const QueryFilter& filter, RaycastHit* hit) const;
    // Every hit along the ray (one per collider), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       const QueryFilter& filter) const;
    // The nearest collider a sphere meets when swept along the ray; colliders it overlaps at the start
    // are skipped.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    const QueryFilter& filter, RaycastHit* hit) const;
    // Every collider touching or inside the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         const QueryFilter& filter) const;
    // Sweeps `shape` (upright) from `from` to `to`; reports the first surface it moves into (surfaces it
    // slides along or moves away from are passed).
    // `candidates`, gathered for `shape` near the sweep, spares walking the broadphase again.
    bool Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to, const QueryFilter& filter,
               SweepResult& result, const SweepCandidates* candidates = nullptr) const;
    // Gathers what sweeps of `shape` whose centres stay within `reach` of `center` may meet, for Sweep.
    void GatherCandidates(const btConvexShape& shape, const Vector3& center, float reach,
                          SweepCandidates& out) const;
    // The colliders `shape` (upright at `at`) overlaps, one deepest point each.
    std::vector<Penetration> Penetrations(const btConvexShape& shape, const Vector3& at,
                                          const QueryFilter& filter) const;
    // Those of them overlapped deeper than `minDepth` (at least 0), the same as Penetrations gives; what
    // cannot be that deep is not tested.
    std::vector<Penetration> Penetrating(const btConvexShape& shape, const Vector3& at,
                                         const QueryFilter& filter, float minDepth) const;
    // How far a query may usefully reach from `origin`: past the far side of everything in the world.
    float Reach(const Vector3& origin, float maxDistance) const;

private:
    btCollisionWorld& world_;
    bool pruned_;
};

} // namespace detail
} // namespace engine
