#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Turns its object toward `target`, smoothed by `damping`.
class smoothLookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float damping = 6.0f;

    void LateUpdate() override;
};
