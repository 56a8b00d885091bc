/*
 * Builds the pitch from input, kick and sway, then eases the transform towards it. `totalOffsetY`
 * records how much kick is still to be given back: a kick raises it, while pulling down or the
 * timed reset lowers it.
 */
#include "player/camerarotate.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Cursor.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;

float camerarotate::ClampAngle(float angle, float min, float max) {
    // One turn is removed at most: 400 becomes 40, while 800 becomes 440 and is then cut to the
    // maximum.
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return Mathf::Clamp(angle, min, max);
}

void camerarotate::Start() {
    // Pitch is applied on top of this starting pose.
    originalRotation = transform()->localRotation();
}

void camerarotate::Update() {
    float dt = engine::Time::deltaTime();
    if (engine::Input::GetKey(engine::KeyCode::Escape)) {
        stop = !stop;
    }
    if (!stop) {
        engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    }
    bool aiming = engine::Input::GetButton("Aim");
    sensitivityY = aiming ? aimSens : normalSens;
    idleSway = aiming ? 0.0f : 0.01f;
    float look = engine::Input::GetAxis("Mouse Y") * sensitivityY;
    rotationY += look;
    float reset = Mathf::Clamp(resetSpeed * dt, 0.0f, totalOffsetY);
    // While the delay runs, no kick is given back.
    if (resetDelay > 0.0f) {
        resetDelay = std::max(resetDelay - dt, 0.0f);
        reset = 0.0f;
    }
    float kick = 0.0f;
    // Kick accumulates until maxKickback is reached; after that the offset is cleared and the
    // remaining delay halves each frame.
    if (totalOffsetY < maxKickback) {
        totalOffsetY += offsetY;
        kick = offsetY;
    } else {
        offsetY = 0.0f;
        resetDelay *= 0.5f;
    }
    // The kick is added after the clamp, so it can pass maximumY until the next frame clamps
    // again.
    rotationY = ClampAngle(rotationY, minimumY, maximumY) + kick - reset;
    if (look < 0.0f) {
        // Pulling down uses up the kick.
        totalOffsetY += look;
    }
    rotationY += std::sin(engine::Time::time()) * idleSway;
    totalOffsetY = std::max(totalOffsetY - reset, 0.0f);
    tRotation = originalRotation * engine::Quaternion::AngleAxis(rotationY, engine::Vector3::left);
    // With smoothFactor 2 and a 0.02 s frame, t is 0.25 at rest and 0.5 once the outstanding kick
    // reaches 1.
    float t = dt * 25.0f / smoothFactor * Mathf::Clamp(totalOffsetY * smoothFactor, 1.0f, smoothFactor);
    engine::Quaternion eased = engine::Quaternion::Slerp(transform()->localRotation(), tRotation, t);
    engine::Vector3 euler = transform()->localEulerAngles();
    // Takes over the eased pitch alone, leaving yaw and roll to whatever else turns this
    // transform.
    transform()->SetLocalEulerAngles({eased.eulerAngles().x, euler.y, euler.z});
}

void camerarotate::dorecoil(float recoil) {
    rotationY += recoil * engine::Time::deltaTime() * 20.0f;
}
