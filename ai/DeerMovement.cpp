/*
 * Moves a character controller along the waypoints of one route, choosing between idling and
 * moving when a frame counter runs out. Update settles the waypoint and state first, then plays
 * the clip and eases the move direction, and moves the controller last, so a state chosen at the
 * top shows in the same frame. The collision callback and the index message just write state and
 * currWayPointIndex for Update to read.
 */
#include "ai/DeerMovement.h"

#include "ai/WaypointGroup.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

DeerMovement::DeerMovement() {
    RegisterMessage("SetCurrWayPointIndex", &DeerMovement::SetCurrWayPointIndex);
}

// The new index is not looked up at once: the deer keeps its current waypoint until timethink runs
// out. A message with n = 2 stores 3.
void DeerMovement::SetCurrWayPointIndex(int n) {
    currWayPointIndex = n + 1;
}

void DeerMovement::Start() {
    characterController = GetComponent<engine::CharacterController>();
    waypointGroup = engine::FindObjectOfType<WaypointGroup>();
    once = false;
}

void DeerMovement::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // A running deer ignores this contact. A walking one idles until the next think, and the tag
    // text must match the scene's spelling exactly.
    if (!running && hit.gameObject() != nullptr && hit.gameObject()->CompareTag("Enivorment")) {
        state = 1;
    }
}

void DeerMovement::Update() {
    float dt = engine::Time::deltaTime();
    int count = waypointGroup ? waypointGroup->Count() : 0;
    if (timethink <= 0) {
        currWayPoint = waypointGroup ? waypointGroup->WayPoint(currWayPointIndex) : nullptr;
        timethink = engine::Random::Range(100, 500);
        state = running ? 0 : engine::Random::Range(0, 2);
    } else {
        timethink -= 1;
        // Arrival ends the wait, so the next Update looks up the following waypoint. The index
        // wraps: with 4 waypoints, index 3 is followed by 0.
        if (currWayPoint &&
            engine::Vector3::Distance(transform()->position(), currWayPoint->position()) <= minDist) {
            timethink = 0;
            currWayPointIndex = count > 0 ? (currWayPointIndex + 1) % count : 0;
        }
        // Cuts the current wait short when running is first seen, so an idling deer sets off at
        // the next Update; once keeps this from repeating every frame.
        if (running && !once) {
            timethink = 0;
            once = true;
        }
    }
    engine::Collider* collider = GetComponent<engine::Collider>();
    isGrounded =
        collider != nullptr &&
        ((characterController && characterController->isGrounded()) ||
         engine::Physics::Raycast(collider->bounds().center, engine::Vector3::down, DistanceToGround + 0.1f));
    engine::Animation* animation = GetComponentInChildren<engine::Animation>();
    if (state == 1) {
        if (animation != nullptr) {
            animation->CrossFade(IdlePose1, 0.3f);
        }
        moveDirection = engine::Vector3::zero;
    } else if (state == 0) {
        if (animation != nullptr) {
            animation->CrossFade(running ? RunPose : walkPose, 0.3f);
        }
        if (currWayPoint) {
            engine::Vector3 direction = currWayPoint->position() - transform()->position();
            // A near-zero direction gives no usable heading, so the deer keeps its rotation.
            if (direction.magnitude() >= 0.00001f) {
                transform()->SetRotation(engine::Quaternion::Slerp(
                    transform()->rotation(), engine::Quaternion::LookRotation(direction), dt * 5.0f));
            }
            engine::Vector3 goal =
                direction.magnitude() < 0.00001f ? engine::Vector3::zero : direction.normalized();
            moveDirection =
                engine::Vector3::Lerp(moveDirection, goal, engine::Mathf::Clamp(dt * Slip, 0.0f, 1.0f));
        }
    }
    // Written after the easing, so the height difference to the waypoint never lifts or sinks the
    // deer.
    moveDirection.y = fallvelocity;
    if (characterController) {
        characterController->SetSlopeLimit(running ? 75.0f : 45.0f);
        characterController->Move(moveDirection * (running ? runSpeed : moveSpeed) * dt);
    }
    if (!isGrounded) {
        fallvelocity += GravityMult * -90.0f * dt;
    }
}
