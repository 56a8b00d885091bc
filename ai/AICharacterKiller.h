#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// A kill volume: every creature hit zone entering it takes 100 damage (a default creature dies).
class AICharacterKiller : public engine::Behaviour {
public:
    // Damages the hit zone that entered.
    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace KorvelScripts
