/*
 * Resolves the equipped skin once, in Start, going from the main manager to the weapon set, the
 * primary weapon and its skin index, then hands the skin's key to the subclass's Tint. Each early
 * return skips Tint. SetName reads weaponType, which Start fills before Tint runs.
 */
#include "player/VfxSkinTint.h"

#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"

#include <algorithm>

void VfxSkinTint::Start() {
    if (!soMainManager) {
        soMainManager = KorvelScripts::SO_MainManager::Instance();
    }
    // Without a weapon set in use (a scene outside the game's flow) the effect keeps its colours.
    if (!soMainManager || !soMainManager->SOs.Weapons || soMainManager->SOs.Weapons->SoWeapons.empty()) {
        return;
    }
    weaponType = soMainManager->SOs.Weapons;
    int last = static_cast<int>(weaponType->SoWeapons.size()) - 1;
    // With 5 weapons a stored id of 7 becomes 4, and -1 becomes 0. The result goes back into the
    // shared set, so its other readers get the clamped id too.
    weaponType->primaryWeaponId = std::clamp(weaponType->primaryWeaponId, 0, std::max(last, 0));
    selWeapon = weaponType->primaryWeaponId;
    currWeapon = weaponType->SoWeapons.at(static_cast<std::size_t>(selWeapon));
    if (currWeapon->isRewardedSkin) {
        return;
    }
    selectedWeaponSkinId = currWeapon->SkinIndex;
    // An index outside the skin list leaves the effect untinted instead of making `at` throw.
    if (selectedWeaponSkinId < 0 || selectedWeaponSkinId >= static_cast<int>(currWeapon->SoSkins.size())) {
        return;
    }
    currentSoSkin = currWeapon->SoSkins.at(static_cast<std::size_t>(selectedWeaponSkinId));
    Tint(currentSoSkin->Key);
}

const std::string& VfxSkinTint::SetName() const {
    return weaponType->name();
}
