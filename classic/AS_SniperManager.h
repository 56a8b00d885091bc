#pragma once

#include "engine/core/Behaviour.h"

// Finds the scene's environment for the kit's bullets.
class AS_SniperManager : public engine::Behaviour {
public:
    void Awake() override;
};
