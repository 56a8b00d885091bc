#pragma once

#include "engine/core/Subsystem.h"
#include "engine/core/TransformWatch.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
struct btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btTransform;
struct btOverlapFilterCallback;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

namespace detail {
struct BodyEntry;
struct ColliderEntry;
struct ContactEvent;
class ContactTracker;
class WorldQueries;
struct QueryFilter;
} // namespace detail

// The physics service: a Bullet world holding every enabled collider and rigid body. Each fixed step it
// pushes transforms moved by code to Bullet, steps the simulation once, writes the bodies' poses back to
// their transforms and reports trigger and collision pairs (Enter / Stay / Exit) to the behaviours of
// both objects. Game code reaches it through the static Physics facade.
class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Physics steps before the other services' steps.
    int order() const override { return -100; }
    // One physics step of `fixedDeltaTime` seconds.
    void OnFixedStep(float fixedDeltaTime) override;
    // End of the frame: colliders made during the frame take their transforms' final poses.
    void OnFrameEnd() override;

    // Acceleration applied to rigid bodies that use gravity; (0, -9.81, 0) at first.
    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity) { gravity_ = gravity; }
    // Whether queries asking for QueryTriggerInteraction::UseGlobal see triggers (true at first).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // When true, every query first pushes transforms moved by code (otherwise that happens each step).
    bool autoSyncTransforms() const { return autoSyncTransforms_; }
    void SetAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }
    // The layer pairs that collide.
    const LayerCollisionMatrix& collisionMatrix() const { return matrix_; }
    // Stops or restarts collisions (and trigger reports) between two layers.
    void IgnoreLayerCollision(int a, int b, bool ignore);

    // Queries; see Physics for their meaning.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    // Pushes the poses of transforms moved by code to the physics world now.
    void SyncTransforms();

    // Internal: colliders and rigid bodies register themselves while they are enabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool destroying);
    void ColliderChanged(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void RigidbodyChanged(Rigidbody& body);
    // Internal: a character controller moved its own transform; its collision object follows at once.
    void ControllerMoved(CharacterController& controller);
    // Internal: brings the world up to date before a query (see autoSyncTransforms).
    void BeforeQuery();
    // Internal: shape queries for the character controller.
    const detail::WorldQueries& queries() const { return *queries_; }

private:
    void Attach(detail::ColliderEntry& entry);
    void Detach(detail::ColliderEntry& entry);
    void BuildShape(detail::ColliderEntry& entry);
    void CreateObject(detail::ColliderEntry& entry);
    void RebuildCompound(detail::BodyEntry& body);
    void ApplyBodySettings(detail::BodyEntry& body);
    void PlaceObject(detail::ColliderEntry& entry);
    void SyncCollider(detail::ColliderEntry& entry);
    void WriteBack();
    void FindTriggerPairs();
    void FindCollisionPairs();
    void Deliver(const std::vector<detail::ContactEvent>& events, const Collider* skip);
    detail::BodyEntry* FindBodyFor(const Collider& collider) const;
    detail::BodyEntry* CachedBodyFor(detail::ColliderEntry& entry) const;
    void RefreshCompoundBounds();
    // Fetches the entries and transforms a few places after the `k`th moved one into the cache.
    void PrefetchAhead(std::size_t k) const;
    // The watch tells the sync which colliders' transforms may have moved.
    void WatchEntry(detail::ColliderEntry& entry, Transform& transform);
    void UnwatchEntry(detail::ColliderEntry& entry);
    detail::QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) const;
    bool TriggerPairAllowed(const detail::ColliderEntry& a, const detail::ColliderEntry& b) const;
    void EraseEntry(detail::ColliderEntry& entry);
    void SyncFresh();
    void SyncBody(detail::BodyEntry& body);
    // The inverse of the body's world pose, the space its compound's children are placed in.
    const btTransform& ToBodySpace(detail::BodyEntry& body);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<detail::WorldQueries> queries_;
    std::unique_ptr<detail::ContactTracker> tracker_;

    std::vector<std::unique_ptr<detail::ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<detail::BodyEntry>> bodies_;
    // Added since the last step: queries catch up with their transforms, so that an object placed right
    // after it was made is found where it was placed.
    std::vector<detail::ColliderEntry*> freshColliders_;
    std::vector<detail::BodyEntry*> freshBodies_;
    LayerCollisionMatrix matrix_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    bool autoSyncTransforms_ = false;
    int objectsAddedSinceOptimize_ = 0;
    // Raised whenever a rigid body joins or leaves the world (collider-to-body lookups compare it).
    unsigned long long bodiesVersion_ = 1;
    // The transform clock when every collider was last synced; unchanged means nothing moved since.
    unsigned long long syncedClock_ = 0;
    // The colliders' transforms that may have moved since the last sync, and the sync's working lists: the
    // moved entries as bits by index, then their indices in order.
    TransformWatch watch_;
    std::vector<std::uint64_t> movedBits_;
    std::vector<std::size_t> moved_;
    std::vector<detail::BodyEntry*> staleBounds_;
    // The entries that stand in the world as objects of their own and that each step visits: triggers
    // (their overlaps are found) and objects riding on bodies (they follow their body after the step).
    // Both in the order of colliders_, listed again after any entry was added, removed, attached or
    // detached, which raises entriesVersion_.
    struct StepObjects {
        std::vector<detail::ColliderEntry*> triggers;
        std::vector<detail::ColliderEntry*> riding;
        unsigned long long version = 0;
    };
    const StepObjects& ObjectsOfTheStep();
    StepObjects stepObjects_;
    unsigned long long entriesVersion_ = 1;
};

} // namespace engine
