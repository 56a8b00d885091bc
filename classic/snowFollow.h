#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// A weather effect that stays 15 units above the player.
class snowFollow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> buss;
    engine::Vector3 temp;
    void Start() override;
    void Update() override;
};
