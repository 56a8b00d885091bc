#pragma once

#include "engine/core/Behaviour.h"

// A volume that ends the classic mission when a target animal reaches it.
class GameOverTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
