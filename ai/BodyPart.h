#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

class AICharacter;

// A creature's hit zone on a collider inside the creature's hierarchy.
class BodyPart : public engine::Behaviour {
public:
    // Role of the zone.
    enum class EnmTriggerTypes { Damage = 0, Attack = 1, Alert = 2 };

    // Role of the zone.
    EnmTriggerTypes EnmTriggerType = EnmTriggerTypes::Damage;
    // The creature this zone belongs to (the nearest one up the hierarchy, found at start).
    engine::Ref<AICharacter> sAICharacter;

    void Start() override;
};

} // namespace KorvelScripts
