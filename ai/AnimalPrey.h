#pragma once

#include "engine/core/Behaviour.h"

// Marks the prey animal of a classic mission; logs when the sniper kit's bullet strikes it.
class AnimalPrey : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
