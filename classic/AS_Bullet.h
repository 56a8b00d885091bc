#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"

// The sniper kit's bullet. The live guns keep a bullet template carrying one and read the damage it
// hands on and the effect it places on flesh.
class AS_Bullet : public engine::Behaviour {
public:
    // Effect for a hit on a creature's hit zone; its presence switches the guns' flesh-hit effect on.
    engine::Prefab FleshHitVfx;
    // Damage handed on by every hit.
    int Damage = 10;
};
