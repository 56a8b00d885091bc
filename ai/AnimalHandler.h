#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class CharacterController;
} // namespace engine

namespace KorvelScripts {

// A simple creature mover without health or perception: it stands, or walks a chain of waypoints
// with its character controller, and its animator's "ForwardSpeed" follows its current speed.
class AnimalHandler : public engine::Behaviour {
public:
    // What the animal does (Wander and Escape do nothing).
    enum class enumAnimalStationTypes { Stationary = 0, Patrol = 1, Wander = 2, Escape = 3 };
    // How the waypoints are walked.
    enum class enumPatrolMethods { Once = 0, Loop = 1, PingPong = 2 };
    // The informational state (only Idle, Walk and Run are used).
    enum class enumStates { Idle = 0, Walk = 1, Run = 2, Attack = 3, Rest = 4, Eat = 5, Dead = 6 };

    // Taken from the children at start when unset.
    engine::Ref<engine::Animator> myAnimator;
    // The controller on the object.
    engine::Ref<engine::CharacterController> cc;
    // Step interval of the patrol in seconds; 0 means every frame.
    float updateSpeed = 0.0f;
    enumAnimalStationTypes enmAnimalStationType = enumAnimalStationTypes::Stationary;
    // Its children, in order, are the waypoints.
    engine::Ref<engine::Transform> waypointGroup;
    // The first waypoint.
    int startTargetPointIndex = 0;
    // Run (true) or walk.
    bool runTowardsTargetPoint = false;
    enumPatrolMethods enmPatrolMethod = enumPatrolMethods::Loop;
    // Arrival distance, in 3-D.
    float minDistanceToPoint = 2.0f;
    enumStates enmState = enumStates::Idle;
    // Displacement of the current step.
    engine::Vector3 moveDirection;
    // Vertical displacement per step while not grounded.
    float fallVelocity = -1.0f;
    float walkSpeed = 1.0f;
    float runSpeed = 2.0f;
    // Degrees per second.
    float rotationSpeed = 10.0f;
    // The current speed, also the animator value.
    float forwardSpeed = 0.0f;
    // PingPong direction.
    bool isTraversingForward = true;
    // Child count of the group.
    int waypointsCount = 0;
    // The current target waypoint and its position when it was taken.
    engine::Ref<engine::Transform> targetPoint;
    engine::Vector3 targetPosition;
    // The index the next waypoint is computed from.
    int waypointIndex = 0;
    float targetSpeed = 0.0f;
    // Speed transition rate.
    float lerpSpeedBetweenMovementSpeeds = 10.0f;
    // The animator's identifier of "ForwardSpeed".
    int animatorForwardSpeed = 0;

    // The waypoint after `index` on a route of `count` walked by `method`; `forward` turns at a
    // PingPong route's ends.
    static int NextIndex(int index, int count, enumPatrolMethods method, bool& forward);

    void Awake() override;
    void Start() override;

private:
    // One step toward the target waypoint.
    void Patrol();
    // Targets waypoint `index`, copying its position now.
    void TakeWaypoint(int index);
};

} // namespace KorvelScripts
