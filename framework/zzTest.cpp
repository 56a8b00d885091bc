/*
 * Start looks up two optional movers on the component's own object, and each frame Update drives
 * one of them along the object's forward direction, the rigid body taking precedence when both are
 * present.
 */
#include "framework/zzTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace KorvelScripts {

void zzTest::Start() {
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        myRigidbody = body;
    }
    if (auto* controller = GetComponent<engine::CharacterController>()) {
        cc = controller;
    }
}

void zzTest::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 forward = transform()->forward();
    if (myRigidbody) {
        myRigidbody->MovePosition(myRigidbody->position() + forward * speed * dt);
    } else if (cc) {
        // Only x and z are scaled by frame time: at speed 10 and a 0.02 s frame they cover up to
        // 0.2 units. The forward direction's own y is dropped.
        moveDirection = engine::Vector3(forward.x * speed * dt, fallVelocity, forward.z * speed * dt);
        cc->Move(moveDirection);
    }
}

void zzTest::FncStart() {
    engine::Log::Info("zzTest.FncStart()");
}

} // namespace KorvelScripts
