/*
 * Scales the turn by frame time, so speed does not depend on frame rate: at the defaults a 0.1
 * second frame turns by 1 * 10 * 0.1 = 1 about Y.
 */
#include "framework/RotateGo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace KorvelScripts {

void RotateGo::Update() {
    if (autoRotate) {
        AutoRotate(transform());
    }
}

void RotateGo::AutoRotate(engine::Transform* target) {
    if (target != nullptr) {
        target->Rotate(autoRotationAngle * (rotateDirection * rotationSpeed * engine::Time::deltaTime()),
                       engine::Space::Self);
    }
}

} // namespace KorvelScripts
