/*
 * Adds the input to a yaw, mixes in the sideways kick and turns the object smoothly toward the
 * result. `totalOffsetX` remembers how much kick is still to be undone, and `reset` takes it back
 * bit by bit once `resetDelay` has run out.
 */
#include "player/playerrotate.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "player/camerarotate.h"

#include <algorithm>

using engine::Mathf;

void playerrotate::Start() {
    originalRotation = transform()->localRotation();
}

void playerrotate::Update() {
    float dt = engine::Time::deltaTime();
    sensitivityX = engine::Input::GetButton("Aim") ? aimSens : normalSens;
    float look = engine::Input::GetAxis("Mouse X") * sensitivityX;
    rotationX += look;
    // The clamp keeps a step from undoing more than is left: with 0.01 remaining and a step of
    // 0.02, `reset` is 0.01.
    float reset = totalOffsetX > 0.0f ? Mathf::Clamp(resetSpeed * dt, 0.0f, totalOffsetX)
                                      : Mathf::Clamp(-resetSpeed * dt, totalOffsetX, 0.0f);
    if (resetDelay > 0.0f) {
        resetDelay = std::max(resetDelay - dt, 0.0f);
        reset = 0.0f;
    }
    if (engine::Random::value() < 0.5f) {
        offsetX = -offsetX;
    }
    bool inKick = (totalOffsetX >= 0.0f && totalOffsetX < maxKickback) ||
                  (totalOffsetX > -maxKickback && totalOffsetX < 0.0f);
    if (inKick) {
        totalOffsetX += offsetX;
    } else {
        resetDelay *= 0.5f;
    }
    rotationX = camerarotate::ClampAngle(rotationX, minimumX, maximumX) + offsetX - reset;
    if (look < 0.0f) {
        totalOffsetX += look;
    }
    totalOffsetX = std::max(totalOffsetX - reset, 0.0f);
    tRotation = originalRotation * engine::Quaternion::AngleAxis(rotationX, engine::Vector3::up);
    // At 0.02 seconds and a smooth factor of 2, t is 0.25 at rest and rises to 0.5 once the
    // remaining kick reaches 1.
    float t = dt * 25.0f / smoothFactor * Mathf::Clamp(totalOffsetX * smoothFactor, 1.0f, smoothFactor);
    transform()->SetLocalRotation(engine::Quaternion::Slerp(transform()->localRotation(), tRotation, t));
}
