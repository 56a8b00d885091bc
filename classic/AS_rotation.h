#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Turns its object by Speed degrees about its own axes every frame.
class AS_rotation : public engine::Behaviour {
public:
    engine::Vector3 Speed;
    void Update() override;
};
