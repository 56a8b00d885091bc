/*
 * Moves an effect toward its target and ends the flight by a timer, not by arrival. A launch only
 * raises a flag; while it is up, Update eases the position and starts one more stop routine each
 * frame, so several wait at once. The first to wake lowers the flag and shows the splash; later
 * ones find OneTime set and show none. Enemy splashes are created hidden before the wait and kept
 * in a list, from which OnDestroy removes the unshown ones.
 */
#include "player/ProjectileController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

#include <algorithm>

void ProjectileController::LaunchProjectile() {
    isMoving = true;
}

void ProjectileController::LaunchProjectileOnEnemyHit(engine::GameObject* Enemy) {
    EnemyObject = Enemy;
    isMovingOnEnemy = true;
}

void ProjectileController::Approach(float dt) {
    engine::Transform* self = transform();
    const engine::Vector3 from = self->position();
    // At a rate of 0.1 a frame of 0.02 s covers 0.002 of the remaining gap. The clamp keeps a very
    // long frame from carrying the projectile past the target.
    const float t = engine::Mathf::Clamp(interpolationRate * dt, 0.0f, 1.0f);
    self->SetPosition(from + (targetPosition - from) * t);
}

void ProjectileController::Update() {
    if (isMoving) {
        // Unscaled time matches the real-time wait in StopMoving, so slow motion does not shorten
        // a free flight.
        Approach(engine::Time::unscaledDeltaTime());
        StartCoroutine(StopMoving());
    }
    if (isMovingOnEnemy) {
        // This flight follows the scaled game clock, while its stop still counts real time.
        Approach(engine::Time::deltaTime());
        StartCoroutine(StopMovingOnEnemy());
    }
}

engine::Routine ProjectileController::StopMoving() {
    once = true;
    co_await engine::WaitRealtime(kStopDelay);
    isMoving = false;
    // OneTime is shared by both kinds of flight, so one projectile shows at most one splash.
    if (once && !OneTime) {
        once = false;
        OneTime = true;
        if (splashParticles) {
            engine::GameObject* splash = engine::Object::Instantiate(splashParticles.get(), targetPosition,
                                                                     engine::Quaternion::identity);
            splash->SetActive(true);
            engine::Object::Destroy(splash, kSplashLife);
        }
    }
    engine::Object::Destroy(gameObject(), kRemoveDelay);
}

engine::Routine ProjectileController::StopMovingOnEnemy() {
    engine::Ref<engine::GameObject> splash;
    if (splashParticlesOnEnemy) {
        splash = engine::Object::Instantiate(splashParticlesOnEnemy.get(), targetPosition,
                                             engine::Quaternion::identity);
        // Hidden until this stop is the one that shows it.
        splash->SetActive(false);
        // As a child of the enemy the splash moves along with it; with no enemy set it stays at
        // the target point.
        if (EnemyObject) {
            splash->transform()->SetParent(EnemyObject->transform(), true);
        }
        unshownSplashes_.push_back(splash);
    }
    once = true;
    co_await engine::WaitRealtime(kEnemyStopDelay);
    isMovingOnEnemy = false;
    if (once && !OneTime) {
        once = false;
        OneTime = true;
        if (splash) {
            // Taken off the list first, because the projectile goes 0.1 s later and its OnDestroy
            // would otherwise cut short the splash's full second.
            std::erase(unshownSplashes_, splash);
            splash->SetActive(true);
            engine::Object::Destroy(splash.get(), kSplashLife);
        }
    }
    engine::Object::Destroy(gameObject(), kRemoveDelay);
}

void ProjectileController::OnDestroy() {
    for (const engine::Ref<engine::GameObject>& splash : unshownSplashes_) {
        if (splash) {
            engine::Object::Destroy(splash.get());
        }
    }
    unshownSplashes_.clear();
}
