/*
 * Supplies the steps in which this bullet differs: a push in the physics step, a camera reference
 * taken at creation and a log entry after damage.
 */
#include "player/bulletRotation_Backup_2022_02_23.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The push of each physics step along the forward axis.
constexpr float kPush = 80.0f;

} // namespace

engine::Ref<bulletRotation_Backup_2022_02_23> bulletRotation_Backup_2022_02_23::insctance;
engine::Ref<engine::Transform> bulletRotation_Backup_2022_02_23::SniperTarget;

void bulletRotation_Backup_2022_02_23::Step(const char*, const std::function<void()>& body) {
    // Nothing is caught here, so an exception from the body reaches the caller.
    body();
}

void bulletRotation_Backup_2022_02_23::CreateMore() {
    // Children count from zero, so the template needs at least three.
    CamPosition = transform()->GetChild(2);
}

void bulletRotation_Backup_2022_02_23::FixedUpdate() {
    rigid->AddForce(transform()->forward() * kPush);
}

void bulletRotation_Backup_2022_02_23::AfterDamage() {
    engine::Log::Error("--------------------Hit 01 RaycastHit");
}
