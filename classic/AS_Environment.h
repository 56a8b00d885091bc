#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// The scene's wind for the sniper kit's bullets.
class AS_Environment : public engine::Behaviour {
public:
    // Wind acceleration.
    engine::Vector3 WindSpeed;
};
