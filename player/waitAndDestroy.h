#pragma once

#include "engine/core/Behaviour.h"

// Removes its object `waitTime` seconds after its first frame (effect templates).
class waitAndDestroy : public engine::Behaviour {
public:
    float waitTime = 5.0f;

    void Start() override;
};
