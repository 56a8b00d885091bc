#pragma once

#include "engine/core/Behaviour.h"

// On the protected deer: a target animal reaching it makes it fall and fails the mission 2 s later.
class DeerTriggered : public engine::Behaviour {
public:
    bool once = false;
    DeerTriggered();
    void OnTriggerEnter(engine::Collider* other) override;
    // Fails the mission: an animal killed the prey.
    void FailLevel();
};
