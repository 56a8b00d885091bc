#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Keeps aiming at the player's second child.
class MuzzleLookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> lookobj;
    void Start() override;
    void Update() override;
};
