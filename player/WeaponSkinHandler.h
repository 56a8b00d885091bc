#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {
class SO_MainManager;
}

// The skin switch of the data-driven weapon. Changing a skin only reaches for the global state: the
// weapon's look is not changed here (the store applies skins to the live rigs).
class WeaponSkinHandler : public engine::Behaviour {
public:
    // The global state, taken by the last skin change.
    engine::Ref<KorvelScripts::SO_MainManager> soMainManager;

    // Takes the global state; nothing else changes.
    void ChangeSkin(int weaponId, int skinId);
};
