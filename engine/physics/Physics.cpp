/*
 * Forwards the static physics calls to the PhysicsWorld of the current engine, which holds the
 * settings and does the queries. The overloads differ only in how they take their input and
 * whether they fill a RaycastHit: rays are split into origin and direction, and a null hit pointer
 * goes down when the caller wants only yes or no. Linecast, CheckSphere and
 * GetIgnoreLayerCollision have no counterpart of their own and are derived from other world calls.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Looked up afresh on each call rather than cached, so calls follow whichever engine is current. A
// current engine is expected here, unlike in the layer-name lookups, which can do without one.
PhysicsWorld& World() {
    return Engine::current().Get<PhysicsWorld>();
}

} // namespace

// The world takes the trigger option before the hit pointer, while the overloads here place
// hitInfo before the distance, so check the argument order when adding one.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, &hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return World().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

// A segment becomes a ray with a length limit: from (0, 0, 0) to (0, 0, 5) the direction is (0, 0,
// 5) and the limit 5. The direction is passed without normalizing, so the limit must count as
// world distance, not as a multiple of the direction.
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    return World().Raycast(start, d, d.magnitude(), layerMask, triggers, nullptr);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 d = end - start;
    return World().Raycast(start, d, d.magnitude(), layerMask, triggers, &hitInfo);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hitInfo);
}

// Without hitInfo the caller learns only whether something was hit.
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return World().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return World().SphereCast(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, &hitInfo);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(position, radius, layerMask, triggers);
}

// Gathers the full overlap list just to see whether it is empty, so it costs as much as
// OverlapSphere.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    return !World().OverlapSphere(position, radius, layerMask, triggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}

// The matrix stores which layers collide, so the answer is inverted. Out-of-range layers count as
// colliding and therefore give false here.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !World().collisionMatrix().Collides(layer1, layer2);
}

Vector3 Physics::gravity() {
    return World().gravity();
}

// Gravity, like the settings below, is kept by the world and not in this class, so it belongs to
// the current engine's world.
void Physics::SetGravity(const Vector3& gravity) {
    World().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}

bool Physics::autoSyncTransforms() {
    return World().autoSyncTransforms();
}

void Physics::SetAutoSyncTransforms(bool sync) {
    World().SetAutoSyncTransforms(sync);
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

} // namespace engine
