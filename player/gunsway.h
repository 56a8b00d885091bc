#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// Lets the weapon model lag behind the turning of `root`.
class gunsway : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> root;
    engine::Vector3 rotationLast;
    engine::Vector3 rotationDelta;
    float rotationAmount = 4.0f;

    void Start() override;
    void LateUpdate() override;
    // The turn of `root` over the last frame, in degrees.
    engine::Vector3 angularVelocity() const { return rotationDelta; }
};
