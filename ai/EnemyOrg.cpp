/*
 * Chooses a state, goal and speed per frame, then runs one shared tail that turns, fades the clip,
 * steers and moves. The tail reads what the choice has just written, so the choice must come
 * first. Attack is a latch: once the player has been within chaseDistance, patrol never resumes.
 * Without a player target nothing runs.
 */
#include "ai/EnemyOrg.h"

#include "ai/EnemyMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"

using engine::Vector3;

void EnemyOrg::Start() {
    if (!Myself) {
        Myself = transform();
    }
    characterController = GetComponent<engine::CharacterController>();
    EnemyMotion::Queue(Myself.get(), IdlePose);
}

void EnemyOrg::Update() {
    if (!playerTarget) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float distance = Vector3::Distance(playerTarget->transform()->position(), transform()->position());
    if (distance <= chaseDistance) {
        Attack = true;
    }
    if (Attack) {
        targetPosition = playerTarget->transform()->position();
        Speed = kChaseSpeed;
        // Recomputed every frame with no band in between: with shootDistance 5, a player at 5
        // makes it stand and one at 5.1 makes it chase.
        state = distance <= shootDistance ? 3 : 2;
    } else {
        // Goal and state hold for the drawn number of frames, even if the goal is reached earlier.
        // The goal lies around the world origin.
        if (timethink <= 0) {
            const int x = engine::Random::Range(-kGoalRange, kGoalRange);
            const int z = engine::Random::Range(-kGoalRange, kGoalRange);
            targetPosition = Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
            timethink = engine::Random::Range(100, 500);
            state = engine::Random::Range(0, 2);
        } else {
            --timethink;
        }
        // Both branches assign Speed, so a value set in the scene is replaced.
        Speed = kPatrolSpeed;
    }
    isGrounded = EnemyMotion::Grounded(gameObject(), DistanceToGround);
    targetPosition.y = transform()->position().y;
    EnemyMotion::TurnToward(transform(), targetPosition, dt * kTurnRate);
    // Idle and standing still are the defaults, which is how state 1 is handled without a case of
    // its own.
    const std::string* clip = &IdlePose;
    bool walks = false;
    switch (state) {
    case 0:
        clip = &RunPose;
        walks = true;
        break;
    case 2:
        clip = &chasePose;
        walks = true;
        break;
    case 3:
        clip = &shootPose;
        break;
    default:
        break;
    }
    EnemyMotion::Fade(Myself.get(), *clip, kFade);
    // A standing state drops the steering at once instead of easing it out, leaving just the fall.
    moveDirection = walks
                        ? EnemyMotion::Steer(moveDirection, transform()->position(), targetPosition, dt, Slip)
                        : Vector3::zero;
    EnemyMotion::MoveAndFall(gameObject(), moveDirection, Speed, dt, fallvelocity, isGrounded, GravityMult);
}
