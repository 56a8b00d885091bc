/*
 * Drives a panel that shows one weapon's upgrade levels as filled slots and its stats as bars.
 * Slots are created once, guarded by isStarted, from the weapon selected at that moment; later
 * selections refill the same slots. Selecting a weapon updates the slots only, so the bars change
 * when UpdateWeaponSpecs is called.
 */
#include "ui/UiWeaponUpgrade.h"

#include "engine/core/Log.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "ui/WeaponStatRows.h"

#include <exception>
#include <string>

namespace KorvelScripts {

void UiWeaponUpgrade::Start() {
    SetUp();
}

void UiWeaponUpgrade::SetUp() {
    if (isStarted) {
        return;
    }
    SO_Weapon* weapon = WeaponAt(selectedWeaponId);
    WeaponStatRows::InstantiateSlots(
        weaponSpecBars,
        weapon != nullptr ? static_cast<int>(weapon->WeaponUpgrades.DamageUpgrades.size()) : 0);
    isStarted = true;
}

void UiWeaponUpgrade::FncSelectWeapon(int weaponId) {
    // Stored before the display call, because a first SetUp reads selectedWeaponId to size the
    // rows.
    selectedWeaponId = weaponId;
    DisplaySelectedWeaponSpecs(weaponId);
}

void UiWeaponUpgrade::DisplaySelectedWeaponSpecs(int weaponId) {
    SetUp();
    if (SO_Weapon* weapon = WeaponAt(weaponId)) {
        WeaponStatRows::FillSlots(weaponSpecBars, weapon->ClsWeaponSpecIndexes);
    }
}

void UiWeaponUpgrade::UpdateWeaponSpecs() {
    // A non-null result also proves that soWeapons is set, so it can be dereferenced below.
    if (WeaponAt(selectedWeaponId) == nullptr) {
        return;
    }
    try {
        WeaponStatRows::ShowBars(weaponSpecBars, soWeapons->GetWeaponSpecs(selectedWeaponId));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UiWeaponUpgrade: no stats for the selected weapon: ") + e.what());
    }
}

SO_Weapon* UiWeaponUpgrade::WeaponAt(int weaponId) const {
    // With three weapons, ids 0 to 2 pass, while -1 and 3 give nullptr.
    if (!soWeapons || weaponId < 0 || weaponId >= static_cast<int>(soWeapons->SoWeapons.size())) {
        return nullptr;
    }
    return soWeapons->SoWeapons[static_cast<std::size_t>(weaponId)].get();
}

} // namespace KorvelScripts
