#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace KorvelScripts {
class SO_MainManager;
class SO_Skin;
class SO_Weapon;
class SO_Weapons;
} // namespace KorvelScripts

// What the effects tinted by the equipped weapon's skin share: at their first frame they find the
// weapon set in use, its primary weapon (clamped into the set and stored back) and its equipped skin,
// and tint themselves unless the weapon wears a rewarded skin.
class VfxSkinTint : public engine::Behaviour {
public:
    engine::Ref<KorvelScripts::SO_MainManager> soMainManager;
    engine::Ref<KorvelScripts::SO_Weapons> weaponType;
    engine::Ref<KorvelScripts::SO_Weapon> currWeapon;
    engine::Ref<KorvelScripts::SO_Skin> currentSoSkin;
    int selWeapon = 0;
    int selectedWeaponSkinId = 0;

    void Start() override;

protected:
    // Called with the equipped skin's key when the weapon wears no rewarded skin.
    virtual void Tint(const std::string& key) = 0;
    // The asset name of the weapon set in use.
    const std::string& SetName() const;
};
