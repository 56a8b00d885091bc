#pragma once

#include "engine/core/Behaviour.h"

// The player's health: one value from 0 to 1 on the player rig that every attacker lowers.
class SelfDamage : public engine::Behaviour {
public:
    // The classic levels' game-over flag; cleared when a level starts.
    static bool gameOver;

    // Remaining health; 1 is full, 0.01 or less is dead.
    float health = 1.0f;

    // Takes one hit of `d` from an attacker.
    void Damage(float d);
    // Remaining health.
    float Health() const { return health; }
    // True while health is above 0.01.
    bool IsAlive() const { return health > 0.01f; }
};
