#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/DeveloperTest.h"

namespace engine {
class CharacterController;
class Rigidbody;
} // namespace engine

namespace KorvelScripts {

// Tries out movement: pushes its rigid body forward each frame, or else moves its character
// controller forward and up.
class zzTest : public DeveloperTest {
public:
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<engine::CharacterController> cc;
    float speed = 10.0f;
    // Added to the controller's height every frame, as it stands (not per second).
    float fallVelocity = 10.0f;
    engine::Vector3 moveDirection;

    void FncStart();

    void Start() override;
    void Update() override;
};

} // namespace KorvelScripts
