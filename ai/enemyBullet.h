#pragma once

#include "engine/core/Behaviour.h"

// A short-lived projectile object: gone 1.5 s after it appears, or at once when it strikes
// something tagged "Finish".
class enemyBullet : public engine::Behaviour {
public:
    static constexpr float kLifeTime = 1.5f;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
