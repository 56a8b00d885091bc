#pragma once

#include "engine/core/Behaviour.h"

// A vehicle driving along its own forward axis at 1 unit per second of game time.
class MoveJeep : public engine::Behaviour {
public:
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
