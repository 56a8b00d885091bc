#pragma once

#include "engine/core/Behaviour.h"

// The player's health.
class SelfDamage : public engine::Behaviour {
public:
    // The classic levels' game-over flag; cleared when a level starts.
    static bool gameOver;
};
