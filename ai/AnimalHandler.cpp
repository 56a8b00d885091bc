/*
 * Moves an animal along the children of a waypoint group. Start sets the speed and first target
 * and launches a routine, which then calls Patrol at the chosen interval. Patrol eases the speed,
 * moves the controller, turns the body and, on arrival, asks NextIndex for the next waypoint. A
 * stationary animal gets no routine.
 */
#include "ai/AnimalHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"

namespace KorvelScripts {

namespace {

// The patrol routine: it lives as long as the game runs; a step whose animal is gone fails and the
// runner reports it.
engine::Routine PatrolLoop(engine::Ref<AnimalHandler> self, std::function<void()> step) {
    while (true) {
        // The interval is read again on each round, so a change to updateSpeed takes effect at the
        // next wait. Waiting comes before the step, so the first step does not run inside Start.
        if (self->updateSpeed > 0.0f) {
            co_await engine::Wait(self->updateSpeed);
        } else {
            co_await engine::NextFrame();
        }
        step();
    }
}

} // namespace

void AnimalHandler::Awake() {
    animatorForwardSpeed = engine::Animator::StringToHash("ForwardSpeed");
}

void AnimalHandler::Start() {
    cc = GetComponent<engine::CharacterController>();
    if (!myAnimator) {
        myAnimator = GetComponentInChildren<engine::Animator>();
    }
    switch (enmAnimalStationType) {
    case enumAnimalStationTypes::Stationary:
        enmState = enumStates::Idle;
        targetSpeed = 0.0f;
        break;
    case enumAnimalStationTypes::Patrol: {
        if (!waypointGroup) {
            // Without a group there is nothing to walk, and the routine is not started.
            break;
        }
        waypointsCount = waypointGroup->childCount();
        enmState = runTowardsTargetPoint ? enumStates::Run : enumStates::Walk;
        targetSpeed = runTowardsTargetPoint ? runSpeed : walkSpeed;
        TakeWaypoint(startTargetPointIndex);
        engine::Ref<AnimalHandler> self(this);
        engine::RoutineRunner::Run(PatrolLoop(self, [self] { self->Patrol(); }));
        break;
    }
    case enumAnimalStationTypes::Wander:
    case enumAnimalStationTypes::Escape:
        break;
    }
}

void AnimalHandler::TakeWaypoint(int index) {
    targetPoint = waypointGroup->GetChild(index);
    targetPosition = targetPoint->position();
}

// With four waypoints, Once goes 0, 1, 2, 3 and then stays at 3, while Loop goes from 3 back to 0.
// PingPong returns 3 a second time as it flips `forward`, then gives 2, 1, 0 and flips again on
// reaching 0. The caller must keep `forward` between calls.
int AnimalHandler::NextIndex(int index, int count, enumPatrolMethods method, bool& forward) {
    switch (method) {
    case enumPatrolMethods::Once:
        return index + 1 >= count - 1 ? count - 1 : index + 1;
    case enumPatrolMethods::Loop:
        return index + 1 > count - 1 ? 0 : index + 1;
    case enumPatrolMethods::PingPong:
        if (forward) {
            if (index + 1 > count - 1) {
                forward = false;
                return count - 1;
            }
            return index + 1;
        }
        if (index - 1 <= 0) {
            forward = true;
            return 0;
        }
        return index - 1;
    }
    return index;
}

void AnimalHandler::Patrol() {
    engine::Log::Info("Patrolling");
    engine::Transform* self = transform();
    engine::Vector3 offset = targetPosition - self->position();
    // An offset of almost no length has no usable direction, so it becomes zero instead of being
    // normalized.
    engine::Vector3 direction = offset.magnitude() < 0.00001f ? engine::Vector3::zero : offset.normalized();
    float dt = engine::Time::deltaTime();
    if (forwardSpeed != targetSpeed) {
        // Covers a share of the remaining gap: at rate 10 and a dt of 0.02 the share is 0.2, so a
        // speed going from 0 to 1 reads 0.2, then 0.36. The clamp keeps a long frame from
        // overshooting the target.
        forwardSpeed +=
            (targetSpeed - forwardSpeed) * engine::Mathf::Clamp01(lerpSpeedBetweenMovementSpeeds * dt);
        myAnimator->SetFloat(animatorForwardSpeed, forwardSpeed);
    }
    moveDirection = direction * forwardSpeed * dt;
    if (!cc->isGrounded()) {
        moveDirection.y = fallVelocity;
    }
    cc->Move(moveDirection);
    engine::Quaternion goal = engine::Quaternion::LookRotation(direction, engine::Vector3::up);
    self->SetRotation(engine::Quaternion::RotateTowards(self->rotation(), goal, rotationSpeed * dt));
    // Measured after the move, so an arrival picks the next target within the same step.
    if (engine::Vector3::Distance(self->position(), targetPosition) <= minDistanceToPoint) {
        waypointIndex = NextIndex(waypointIndex, waypointsCount, enmPatrolMethod, isTraversingForward);
        TakeWaypoint(waypointIndex);
    }
}

} // namespace KorvelScripts
