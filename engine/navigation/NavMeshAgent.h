#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

// Walks its object to a destination: straight across the ground (the path is the straight line in the
// ground plane), at `speed` with `acceleration`, braking to stop within `stoppingDistance`, turning to
// face where it goes at `angularSpeed`. Its height follows the ground under it, found with a ray cast
// down on every layer (its own object's colliders left out), plus `baseOffset`. It moves once per frame,
// after Update and the routines.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Starts walking to `target`; returns true (a straight path always exists).
    bool SetDestination(const Vector3& target);
    // The point the agent walks to (the last one set).
    const Vector3& destination() const { return destination_; }
    // Top speed in units per second (3.5 at first).
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    // Top turning speed in degrees per second (120 at first).
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond);
    // Largest change of speed per second (8 at first).
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    // The agent stops once it is this close to the destination in the ground plane (0 at first).
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    // Height of the object's origin above the ground (0 at first).
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float offset);
    // Distance left to the destination in the ground plane; 0 without a path.
    float remainingDistance() const { return hasPath_ ? remainingDistance_ : 0.0f; }
    // Whether the agent has a destination to walk to.
    bool hasPath() const { return hasPath_; }
    // Paths are found at once, so never pending.
    bool pathPending() const { return false; }
    // A stopped agent brakes and stands, keeping its path.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    // The agent's velocity in the last frame.
    const Vector3& velocity() const { return velocity_; }
    // Moves the agent to `position` at once and drops its path; returns true.
    bool Warp(const Vector3& position);
    // Drops the path: the agent stops where it is.
    void ResetPath();
    // Whether the agent moves its transform (otherwise it only moves nextPosition).
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool update);
    // Whether the agent turns its transform to face where it walks.
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update);
    // Where the agent's simulation has it, whether or not the transform follows.
    const Vector3& nextPosition() const { return nextPosition_; }

    // Internal: one frame of walking, called by the navigation service.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float GroundHeight(const Vector3& position, float fallback) const;

    Vector3 destination_;
    Vector3 velocity_;
    Vector3 nextPosition_;
    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float baseOffset_ = 0.0f;
    float remainingDistance_ = 0.0f;
    bool hasPath_ = false;
    bool isStopped_ = false;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool registered_ = false;
};

} // namespace engine
