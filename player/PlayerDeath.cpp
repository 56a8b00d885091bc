#include "player/PlayerDeath.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void PlayerDeath::Update() {
    engine::Transform* self = transform();
    engine::Quaternion q = self->rotation();
    // The target is built from the quaternion's own components, read as degrees.
    engine::Quaternion fallen = engine::Quaternion::Euler(q.x, q.y, q.z - 90.0f);
    self->SetRotation(engine::Quaternion::Slerp(q, fallen, 0.05f));
}
