#pragma once

#include "engine/core/Behaviour.h"

// Lets a body fall over: each frame its rotation blends a twentieth of the way toward a roll of
// -90 degrees about its forward axis.
class PlayerDeath : public engine::Behaviour {
public:
    void Update() override;
};
