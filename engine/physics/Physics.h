#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {

class Collider;

// Static access to the physics service of the current engine: ray and sphere casts, overlap tests,
// gravity and the layer collision matrix.
//
// Queries skip colliders that contain their starting point and see triggers unless told otherwise
// (QueryTriggerInteraction, or queriesHitTriggers for UseGlobal). They see colliders where the last
// physics step left them: a transform moved by code since then counts after SyncTransforms (or at once
// with autoSyncTransforms).
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;                // the "Ignore Raycast" layer's bit
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer; // every layer but "Ignore Raycast"
    static constexpr int AllLayers = ~0;                             // every layer

    // Casts a ray; true when it hits a collider within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, filling `hitInfo` with the nearest hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray hits (one hit each), nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when something lies on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same, filling `hitInfo` with the hit nearest to `start`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere of `radius` along the ray; colliders it overlaps at the start are skipped. The hit's
    // distance is how far the sphere's centre travelled.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when any collider touches or lies inside the sphere.
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Stops (or restarts) collisions and trigger reports between objects on layers `layer1` and `layer2`.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // True when collisions between the two layers are switched off.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The acceleration of rigid bodies that use gravity; (0, -9.81, 0) at first.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers (true at first).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether every query first catches up with transforms moved by code (false at first).
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);
    // Pushes transforms moved by code to the physics world now.
    static void SyncTransforms();
};

} // namespace engine
