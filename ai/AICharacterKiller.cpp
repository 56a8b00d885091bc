/*
 * Passes a fixed amount of damage to an entering collider's own BodyPart and ignores colliders
 * that carry none.
 */
#include "ai/AICharacterKiller.h"

#include "ai/BodyPart.h"
#include "engine/physics/Collider.h"

namespace KorvelScripts {

namespace {

constexpr float kVolumeDamage = 100.0f;

} // namespace

void AICharacterKiller::OnTriggerEnter(engine::Collider* other) {
    if (BodyPart* zone = other->GetComponent<BodyPart>()) {
        zone->FncApplyDamage(kVolumeDamage);
    }
}

} // namespace KorvelScripts
