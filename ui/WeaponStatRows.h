#pragma once

#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "ui/UiWeaponStore.h"

#include <functional>

namespace KorvelScripts {

// What the store and the stat panel do to every row of the four stats alike.
class WeaponStatRows {
public:
    using Bars = UiWeaponStore::WeaponSpecBars;

    // Every row of the four stats, in the order damage, stability, magazine, scope.
    static void ForEachRow(const Bars& bars, const std::function<void(BarWeaponSpec&)>& action);
    // Every row gets `count` new slots.
    static void InstantiateSlots(const Bars& bars, int count);
    // Every row fills its slots up to the weapon's level of its stat; the labels show 0.
    static void FillSlots(const Bars& bars, const SO_Weapon::ClassWeaponSpecIndexes& levels);
    // Every row's bars show its stat's current and top values against the set's scale.
    static void ShowBars(const Bars& bars, const SO_Weapons::WeaponStatValues& specs);
};

} // namespace KorvelScripts
