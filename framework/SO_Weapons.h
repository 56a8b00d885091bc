#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/SO_Weapon.h"

#include <string>
#include <vector>

namespace KorvelScripts {

// A weapon set of one category (snipers, shotguns) with the primary weapon the player carries into
// a level. Every set keeps its primary weapon under the one identifier "PrimaryWeaponId".
class SO_Weapons : public engine::DataAsset {
public:
    // The older inline weapon record, kept for old data; read by nothing.
    struct ClsWeapon {
        std::string Name;
        std::string Description = "A nice choice for hunting animals";
        bool Owned = false;
        int Price = 0;
        engine::Prefab GoStoreWeapon;
        engine::Prefab GoPlayerWeapon;
        engine::Sprite GoStoreWeaponImage;
        SO_Weapon::ClassWeaponSpecIndexes ClsWeaponSpecIndexes;
        SO_Weapon::StructWeaponUpgrades WeaponUpgrades;

        void Read(engine::AssetReader& in);
    };

    // One upgrade stat of a weapon as the store's bars show it.
    template <class T>
    struct StatValues {
        // The weapon's level of the stat.
        int Index = 0;
        // The value at that level.
        T Current{};
        // The weapon's top value (its table's last entry).
        T Top{};
        // The top value of the set's last weapon: the common scale of every bar.
        T Total{};
    };

    // The four stats of one weapon, in the order damage, stability, magazine, scope.
    struct WeaponStatValues {
        StatValues<int> Damage;
        StatValues<float> Stability;
        StatValues<int> Magazine;
        StatValues<float> Scope;
    };

    // The primary weapon (run state read through PrimaryWeaponId; saved under "PrimaryWeaponId").
    int primaryWeaponId = 0;
    // The store's weapon button.
    engine::Prefab WeaponUiButton;
    // The highest upgrade level.
    int MaxSpecIndex = 4;
    // The older inline weapon records.
    std::vector<ClsWeapon> ClsWeapons;
    // The weapons in store order; weapon 0 is the starter weapon, always owned (a file may hold
    // them inline as rows).
    std::vector<engine::Ref<SO_Weapon>> SoWeapons;
    // Number of weapons, refreshed at each load, save and reset.
    int weaponsCount = 0;

    // The primary weapon, clamped to the set's weapons and stored back clamped.
    int PrimaryWeaponId();
    // Sets the primary weapon, clamped to the set's weapons.
    void SetPrimaryWeaponId(int value);

    // The four stats of weapon `weaponId` with the scale of the set's last weapon.
    WeaponStatValues GetWeaponSpecs(int weaponId) const;
    // Damage at the weapon's current damage level.
    int GetCurrentDamage(int weaponId) const;
    // The weapon's last damage value.
    int GetMaxDamage(int weaponId) const;
    // Puts skin `skinId` on weapon `weaponId`.
    void ChangeWeaponSkin(int weaponId, int skinId);

    // Loads the primary weapon (unclamped) and every weapon; the first weapon is owned.
    void FncLoadData();
    // Saves the weapons, and the primary weapon when `savePrimaryWeaponId` (see SO_MainManager).
    void FncSaveData(bool savePrimaryWeaponId = true);
    // Clears the store, resets every weapon, primary weapon 0, the first weapon owned.
    void FncResetData();
    // Editor command "Reset Values": the first five damage levels of the first weapon.
    void ResetValues();

    void Read(engine::AssetReader& in) override;

private:
    // Weapon `weaponId`; throws std::out_of_range when there is none.
    SO_Weapon& WeaponAt(int weaponId) const;
    // Marks the starter weapon owned.
    void OwnFirstWeapon();
    // The highest level every upgrade table of every weapon holds; -1 when a table is empty.
    int SpecLevelsEveryWeaponHas() const;
};

} // namespace KorvelScripts
