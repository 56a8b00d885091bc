#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// An escape volume: a counted target's hit zone entering it fails the level.
class LevelFailPoint : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace KorvelScripts
