#include "levels/LevelFailPoint.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/physics/Collider.h"
#include "levels/GamePlayManager.h"

namespace KorvelScripts {

void LevelFailPoint::OnTriggerEnter(engine::Collider* other) {
    BodyPart* zone = other->GetComponent<BodyPart>();
    if (zone == nullptr) {
        return;
    }
    AICharacter* creature = zone->GetComponentInParent<AICharacter>();
    if (creature != nullptr && creature->incrementAnimalKilledCounter) {
        // No check of the level still being played: a fail after the end changes no screen.
        GamePlayManager::instance->LevelFailed("TrgAnmlEsc");
    }
}

} // namespace KorvelScripts
