/*
 * Start seeds three stored angles from the object's own rotation. Update overwrites those of the
 * followed axes with the target's and writes all three back, so an axis not followed is put back
 * to its stored angle each frame.
 */
#include "framework/Follower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace KorvelScripts {

void Follower::Start() {
    myCurrentRotation = transform()->eulerAngles();
    rotateX = myCurrentRotation.x;
    rotateY = myCurrentRotation.y;
    rotateZ = myCurrentRotation.z;
}

void Follower::Update() {
    if (!target) {
        return;
    }
    const engine::Vector3 followed = target->eulerAngles();
    if (followRotationX) {
        rotateX = followed.x;
    }
    if (followRotationY) {
        rotateY = followed.y;
    }
    if (followRotationZ) {
        rotateZ = followed.z;
    }
    transform()->SetEulerAngles({rotateX, rotateY, rotateZ});
}

} // namespace KorvelScripts
