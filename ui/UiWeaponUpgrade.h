#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/UiWeaponStore.h"

namespace KorvelScripts {

class SO_Weapon;
class SO_Weapons;

// A stat panel on its own: rows of slots, one per level, for the four stats of one weapon of a set,
// and their bars against the set's scale.
class UiWeaponUpgrade : public engine::Behaviour {
public:
    engine::Ref<SO_Weapons> soWeapons;
    int selectedWeaponId = 0;
    bool isStarted = false;
    UiWeaponStore::WeaponSpecBars weaponSpecBars;

    // Once: every row gets as many slots as the selected weapon has damage levels.
    void Start() override;
    // Shows weapon `weaponId`'s levels.
    void FncSelectWeapon(int weaponId);
    // Sets the rows up when they are not yet, then fills every row's slots up to the weapon's level of
    // its stat (the labels show 0).
    void DisplaySelectedWeaponSpecs(int weaponId);
    // Every row's bars show the selected weapon's values against the set's scale.
    void UpdateWeaponSpecs();

private:
    void SetUp();
    // Weapon `weaponId` of the set, or nullptr.
    SO_Weapon* WeaponAt(int weaponId) const;
};

} // namespace KorvelScripts
