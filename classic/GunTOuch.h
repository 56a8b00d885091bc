#pragma once

#include "engine/core/Behaviour.h"

// Turns horizontal drags of the first touch into a value from 0 to 1.
class GunTOuch : public engine::Behaviour {
public:
    float percentage = 0.0f;
    float speed = 1.0f;
    void Update() override;
};
