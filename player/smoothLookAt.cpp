/*
 * Each frame closes a share of the remaining angle, 12 percent at damping 6 and 0.02 seconds, so
 * the turn slows near its end.
 */
#include "player/smoothLookAt.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

void smoothLookAt::LateUpdate() {
    if (!target) {
        return;
    }
    engine::Quaternion facing =
        engine::Quaternion::LookRotation(target->position() - transform()->position());
    transform()->SetRotation(
        engine::Quaternion::Slerp(transform()->rotation(), facing, engine::Time::deltaTime() * damping));
}
