/*
 * Each frame turns the two input axes into a horizontal velocity, adds gravity to the vertical
 * part and hands the result to the character controller. `moveDirection` carries the velocity
 * between frames, so the fall builds up in it while x and z are written afresh.
 */
#include "player/playercontroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

void playercontroller::Awake() {
    controller = GetComponent<engine::CharacterController>();
}

void playercontroller::Start() {
    speed = normalspeed;
}

void playercontroller::Update() {
    const float dt = engine::Time::deltaTime();
    right = engine::Vector3(forward.z, 0.0f, -forward.x);
    const float h = engine::Input::GetAxisRaw("Horizontal");
    const float v = engine::Input::GetAxisRaw("Vertical");

    // Off the ground on a ladder, this block is skipped and Move below runs on with the last
    // velocity, gravity included.
    const bool hanging = climbladder && !controller->isGrounded();
    if (!hanging) {
        targetDirection = right * h + forward * v;
        const float length = targetDirection.magnitude();
        // Both axes at 1 give a length of about 1.41, scaled back to 1, so diagonals are no
        // faster.
        targetDirection = length > kDeadLength ? targetDirection / length : engine::Vector3::zero;
        speed = normalspeed;
        moveDirection.y -= gravity * dt;
        const engine::Vector3 walk = respondstoInput ? targetDirection * normalspeed : engine::Vector3::zero;
        moveDirection.x = walk.x;
        moveDirection.z = walk.z;
    }
    EaseCamera(dt);
    controller->Move(moveDirection * dt);
    if (hitpoints < maxhitpoints) {
        hitpoints += regen * dt;
    }
}

void playercontroller::EaseCamera(float dt) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    engine::Transform* view = camera->transform();
    engine::Vector3 local = view->localPosition();
    // The clamp stops a frame longer than 0.25 seconds from overshooting the target height.
    local.y += (cameranextposition - local.y) * engine::Mathf::Clamp(kCameraEase * dt, 0.0f, 1.0f);
    view->SetLocalPosition(local);
}
