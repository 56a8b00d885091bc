/*
 * Runs one of three behaviours per frame, alerted, sentry or patrol, picked from the player's
 * distance and two latched flags. Alerted and patrol refresh the ground check, set the move
 * direction and then hand both to Move, so that order matters. Alerted and sentry share one shot
 * timer through ShootingStep, each with its own flag for the aim clip. Without a player target the
 * whole update is skipped, patrol and falling included.
 */
#include "ai/Enemy.h"

#include "ai/EnemyMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "player/SelfDamage.h"

using engine::Vector3;

void Enemy::Start() {
    if (!Myself) {
        Myself = transform();
    }
    characterController = GetComponent<engine::CharacterController>();
    EnemyMotion::Queue(Myself.get(), IdlePose);
    // The timer runs down only inside ShootingStep, so the first shot comes a full shootTime after
    // shooting begins.
    timer = shootTime;
    playerTarget = engine::GameObject::FindWithTag("Player");
    if (playerTarget && playerTarget->transform()->childCount() > 0) {
        lookobj = playerTarget->transform()->GetChild(0);
    }
    // The position is copied once, so moving that transform later does not shift the goal. State 0
    // then holds through patrol, because Patrol draws a new state only when there is no fixed
    // goal.
    if (sTargetPosition) {
        targetPosition = sTargetPosition->position();
        state = 0;
    }
}

void Enemy::Update() {
    if (!playerTarget) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const float distance = Vector3::Distance(playerTarget->transform()->position(), transform()->position());
    // Sentry mode blocks alerting, but an enemy already alerted stays alerted even if the second
    // branch sets ShootOnSight, because Attack is tested first below.
    if (distance <= chaseDistance && MoveAndShoot && !ShootOnSight) {
        Attack = true;
    } else if (distance <= shootOnSightDist) {
        ShootOnSight = true;
    }
    if (Attack) {
        Alerted(distance, dt);
    } else if (ShootOnSight) {
        Sentry(dt);
    } else {
        Patrol(dt);
    }
}

void Enemy::Alerted(float distance, float dt) {
    targetPosition = playerTarget->transform()->position();
    // The gap between the two limits stops flicker at the edge. With shootDistance 10 the enemy
    // stops at 10 and chases again past 12; at 11 it keeps whichever state it had.
    if (distance <= shootDistance) {
        state = 1;
    } else if (distance > shootDistance + kShootBand) {
        state = 0;
    }
    isGrounded = EnemyMotion::Grounded(gameObject(), DistanceToGround);
    Face();
    if (state == 0) {
        Fade(chasePose);
        // Clearing the flag makes the aim clip fade in again at the next stop.
        once = false;
        moveDirection = EnemyMotion::Steer(moveDirection, transform()->position(), targetPosition, dt, Slip);
    } else {
        ShootingStep(once, dt);
    }
    Speed = kChaseSpeed;
    Move(kChaseSpeed, dt);
}

void Enemy::Sentry(float dt) {
    isGrounded = EnemyMotion::Grounded(gameObject(), DistanceToGround);
    Face();
    // The shot timer stands still while the ray misses the player, so a sentry resumes its
    // countdown where it left off.
    if (RaySeesPlayer()) {
        ShootingStep(once1, dt);
    }
}

void Enemy::Patrol(float dt) {
    if (!sTargetPosition) {
        if (timethink <= 0) {
            // Goals are world coordinates around the origin, not offsets from the enemy.
            const int x = engine::Random::Range(-kGoalRange, kGoalRange);
            const int z = engine::Random::Range(-kGoalRange, kGoalRange);
            targetPosition = Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
            timethink = engine::Random::Range(100, 500);
            state = MoveAndShoot ? engine::Random::Range(0, 2) : 1;
        } else {
            --timethink;
        }
    }
    isGrounded = EnemyMotion::Grounded(gameObject(), DistanceToGround);
    // Levelling the goal to the enemy's own height keeps the turn from tilting the body.
    targetPosition.y = transform()->position().y;
    EnemyMotion::TurnToward(transform(), targetPosition, dt * kTurnRate);
    if (state == 0) {
        Fade(RunPose);
        moveDirection = EnemyMotion::Steer(moveDirection, transform()->position(), targetPosition, dt, Slip);
    } else {
        Fade(IdlePose);
        moveDirection = Vector3::zero;
    }
    Move(Speed, dt);
}

void Enemy::ShootingStep(bool& aimed, float dt) {
    timer -= dt;
    // Switching the flash off first leaves it lit from a shot until the next call of this method.
    if (muzzleFlash) {
        muzzleFlash->SetEnabled(false);
    }
    if (!aimed) {
        Fade(aimPose);
        aimed = true;
    }
    if (timer <= 0.0f) {
        timer = shootTime;
        if (muzzleFlash) {
            muzzleFlash->SetEnabled(true);
        }
        Fade(shootPose);
        // The ray is cast at the moment of the shot; a miss still shows the flash, plays the clip
        // and restarts the timer.
        if (RaySeesPlayer()) {
            if (auto* health = playerTarget->GetComponent<SelfDamage>()) {
                health->Damage(playerDamage);
            }
        }
    }
    moveDirection = Vector3::zero;
}

bool Enemy::RaySeesPlayer() const {
    if (!muzzlePoint) {
        return false;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(muzzlePoint->position(), muzzlePoint->forward(), hit, bulletRange)) {
        return false;
    }
    // Just the one collider the ray reports is tested, so an object with another tag in that place
    // hides the player.
    const engine::GameObject* struck = hit.collider->gameObject();
    return struck->CompareTag("Player") || struck->CompareTag("MainCamera");
}

void Enemy::Face() {
    if (lookobj) {
        transform()->LookAt(lookobj.get());
    }
}

void Enemy::Fade(const std::string& clip) {
    EnemyMotion::Fade(Myself.get(), clip, kFade);
}

void Enemy::Move(float speed, float dt) {
    EnemyMotion::MoveAndFall(gameObject(), moveDirection, speed, dt, fallvelocity, isGrounded, GravityMult);
}
