#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

#include <vector>

namespace engine {
class GameObject;
}

// An effect projectile that eases toward a target point: a free flight ends with a splash at the
// point, a flight onto an enemy leaves its splash on that enemy; then the projectile removes itself.
// Launched from designer bindings.
class ProjectileController : public engine::Behaviour {
public:
    // Not read.
    engine::Vector3 player;
    engine::Vector3 enemy;
    // The enemy the splash of an enemy flight sticks to.
    engine::Ref<engine::GameObject> EnemyObject;
    // Not read.
    float speed = 10.0f;
    // Fraction of the remaining gap covered per second of frame time.
    float interpolationRate = 0.1f;
    // Where the flight ends.
    engine::Vector3 targetPosition;
    bool isMoving = false;
    bool isMovingOnEnemy = false;
    bool once = false;
    // The splash of this flight has been shown.
    bool OneTime = false;
    // Shown where a free flight ends.
    engine::Ref<engine::GameObject> splashParticles;
    // Shown on the enemy where an enemy flight ends.
    engine::Ref<engine::GameObject> splashParticlesOnEnemy;

    // Seconds of real time before a free flight stops, and before an enemy flight stops.
    static constexpr float kStopDelay = 1.0f;
    static constexpr float kEnemyStopDelay = 0.5f;
    // Seconds a splash stays; seconds the projectile outlives its stop.
    static constexpr float kSplashLife = 1.0f;
    static constexpr float kRemoveDelay = 0.1f;

    // Starts a free flight toward `targetPosition`.
    void LaunchProjectile();
    // Starts a flight onto `Enemy`.
    void LaunchProjectileOnEnemyHit(engine::GameObject* Enemy);

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StopMoving();
    engine::Routine StopMovingOnEnemy();
    void Approach(float dt);

    // Splash copies made on the enemy that no stop showed; removed with the projectile.
    std::vector<engine::Ref<engine::GameObject>> unshownSplashes_;
};
