#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"

// Places one deer at its own pose and counts it as a target.
class DeerSpawning : public engine::Behaviour {
public:
    engine::Prefab deerInstance;
    void Awake() override;
};
