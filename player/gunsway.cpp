/*
 * Measures how far `root` turned since the last frame and eases the model towards a small tilt
 * made from that turn.
 */
#include "player/gunsway.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

#include <cmath>

namespace {

float Settle(float delta) {
    // Ignores jitter and limits fast turns: 0.3 gives 0, 0.7 stays, 3 gives 1.
    if (std::abs(delta) < 0.5f) {
        return 0.0f;
    }
    return engine::Mathf::Clamp(delta, -1.0f, 1.0f);
}

} // namespace

void gunsway::Start() {
    // Starting from the current angles keeps the first frame from seeing a turn.
    rotationLast = root->eulerAngles();
}

void gunsway::LateUpdate() {
    engine::Vector3 now = root->eulerAngles();
    rotationDelta = now - rotationLast;
    rotationDelta.x = Settle(rotationDelta.x);
    rotationDelta.y = Settle(rotationDelta.y);
    rotationLast = now;
    // At the default amount of 4, a full turn value of 1 asks for 4 degrees.
    engine::Quaternion sway =
        engine::Quaternion::Euler(rotationDelta.x * rotationAmount, rotationDelta.y * rotationAmount,
                                  -rotationDelta.y * rotationAmount);
    transform()->SetLocalRotation(
        engine::Quaternion::Lerp(transform()->localRotation(), sway, engine::Time::deltaTime() * 0.5f));
}
