/*
 * Manages the ordered set of weapons: which one is primary, their stats for display, and loading,
 * saving and resetting them together. A weapon's id is its position in `SoWeapons`, so reordering
 * the list changes what a saved id refers to. The first weapon is the starter and is marked as
 * owned after each load and reset. The last one sets the scale for the stats of all the others.
 */
#include "framework/SO_Weapons.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveGame.h"
#include "framework/InlineAssets.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace KorvelScripts {
namespace {

// The set's name is not part of this identifier, so all weapon sets share one stored id.
constexpr const char* kPrimaryWeaponId = "PrimaryWeaponId";

// One upgrade stat of a weapon: its level, the value there, its top value and the set's scale.
template <class T, class Entry>
SO_Weapons::StatValues<T> StatOf(int index, const std::vector<Entry>& own, const std::vector<Entry>& last) {
    SO_Weapons::StatValues<T> stat;
    stat.Index = index;
    // `at` throws for a level beyond the table, and a negative level becomes a huge unsigned index
    // that throws too.
    stat.Current = own.at(static_cast<std::size_t>(index)).Value;
    stat.Top = own.at(own.size() - 1).Value;
    // With a table of 10, 20, 27, 35, 40 and level 2, `Current` is 27 and `Top` is 40, while
    // `Total` is the final entry of the last weapon's table.
    stat.Total = last.at(last.size() - 1).Value;
    return stat;
}

} // namespace

void SO_Weapons::ClsWeapon::Read(engine::AssetReader& in) {
    in.Field("Name", Name);
    in.Field("Description", Description);
    in.Field("Owned", Owned);
    in.Field("Price", Price, 0, std::numeric_limits<int>::max());
    in.Field("GoStoreWeapon", GoStoreWeapon);
    in.Field("GoPlayerWeapon", GoPlayerWeapon);
    in.Field("GoStoreWeaponImage", GoStoreWeaponImage);
    in.Field("ClsWeaponSpecIndexes", ClsWeaponSpecIndexes);
    in.Field("WeaponUpgrades", WeaponUpgrades);
}

// Clamps the id and stores it before returning it, since FncLoadData takes the saved number as it
// is. A saved 7 in a set of five weapons becomes 4.
int SO_Weapons::PrimaryWeaponId() {
    SetPrimaryWeaponId(primaryWeaponId);
    return primaryWeaponId;
}

void SO_Weapons::SetPrimaryWeaponId(int value) {
    // The outer max keeps the upper bound at 0 for an empty set; std::clamp needs a range whose
    // upper end is not below its lower end.
    int last = std::max(0, static_cast<int>(SoWeapons.size()) - 1);
    primaryWeaponId = std::clamp(value, 0, last);
}

// Callers need a filled slot as well as an id in range, because the reference is dereferenced
// directly.
SO_Weapon& SO_Weapons::WeaponAt(int weaponId) const {
    if (weaponId < 0 || weaponId >= static_cast<int>(SoWeapons.size())) {
        throw std::out_of_range("weapon set '" + name() + "' has no weapon " + std::to_string(weaponId));
    }
    return *SoWeapons[static_cast<std::size_t>(weaponId)];
}

SO_Weapons::WeaponStatValues SO_Weapons::GetWeaponSpecs(int weaponId) const {
    const SO_Weapon& weapon = WeaponAt(weaponId);
    // On an empty set the lookup above has already thrown, so this index is valid here.
    const SO_Weapon& last = WeaponAt(static_cast<int>(SoWeapons.size()) - 1);
    const auto& own = weapon.WeaponUpgrades;
    const auto& scale = last.WeaponUpgrades;
    const auto& indexes = weapon.ClsWeaponSpecIndexes;
    WeaponStatValues stats;
    stats.Damage = StatOf<int>(indexes.DamageIndex, own.DamageUpgrades, scale.DamageUpgrades);
    stats.Stability = StatOf<float>(indexes.StabilityIndex, own.StabilityUpgrades, scale.StabilityUpgrades);
    stats.Magazine = StatOf<int>(indexes.MagazineIndex, own.MagazineUpgrades, scale.MagazineUpgrades);
    stats.Scope = StatOf<float>(indexes.ScopeIndex, own.ScopeUpgrades, scale.ScopeUpgrades);
    return stats;
}

int SO_Weapons::GetCurrentDamage(int weaponId) const {
    const SO_Weapon& weapon = WeaponAt(weaponId);
    return weapon.WeaponUpgrades.DamageUpgrades
        .at(static_cast<std::size_t>(weapon.ClsWeaponSpecIndexes.DamageIndex))
        .Value;
}

int SO_Weapons::GetMaxDamage(int weaponId) const {
    const auto& damage = WeaponAt(weaponId).WeaponUpgrades.DamageUpgrades;
    // For an empty table the size minus one wraps around to a huge index, and `at` throws.
    return damage.at(damage.size() - 1).Value;
}

void SO_Weapons::ChangeWeaponSkin(int weaponId, int skinId) {
    WeaponAt(weaponId).ChangeWeaponSkin(skinId);
}

void SO_Weapons::OwnFirstWeapon() {
    if (SoWeapons.empty() || !SoWeapons.front()) {
        engine::Log::Warningf("weapon set '{}' has no starter weapon to own", name());
        return;
    }
    SoWeapons.front()->Owned = true;
}

void SO_Weapons::FncLoadData() {
    weaponsCount = static_cast<int>(SoWeapons.size());
    primaryWeaponId = engine::SaveGame::Load<int>(kPrimaryWeaponId, 0);
    for (const engine::Ref<SO_Weapon>& weapon : SoWeapons) {
        if (SO_Weapon* w = weapon.get()) {
            w->FncLoadData();
        }
    }
    // Has to follow the loop: each weapon's load sets `Owned` from the store, which gives false
    // for a new player.
    OwnFirstWeapon();
}

// Passing false leaves the stored primary id as it was, while the weapons are saved either way.
void SO_Weapons::FncSaveData(bool savePrimaryWeaponId) {
    weaponsCount = static_cast<int>(SoWeapons.size());
    if (savePrimaryWeaponId) {
        engine::SaveGame::Save(kPrimaryWeaponId, primaryWeaponId);
    }
    for (const engine::Ref<SO_Weapon>& weapon : SoWeapons) {
        if (SO_Weapon* w = weapon.get()) {
            w->FncSaveData();
        }
    }
}

// The wipe covers the whole store, not only the weapons' entries, so other data must be saved
// again as well.
void SO_Weapons::FncResetData() {
    weaponsCount = static_cast<int>(SoWeapons.size());
    // Only the global reset calls this, and it saves everything afterwards.
    engine::SaveGame::DeleteAll();
    for (const engine::Ref<SO_Weapon>& weapon : SoWeapons) {
        if (SO_Weapon* w = weapon.get()) {
            w->FncResetData();
        }
    }
    primaryWeaponId = 0;
    // Comes after the loop, which has just cleared `Owned` on every weapon, the starter included.
    OwnFirstWeapon();
}

// Rewrites only the starter weapon's damage table, as pairs of value and price.
void SO_Weapons::ResetValues() {
    if (SoWeapons.empty() || !SoWeapons.front()) {
        return;
    }
    static constexpr SO_Weapon::UpgradeInt kDamage[] = {
        {10, 200}, {20, 350}, {27, 430}, {35, 500}, {40, 650}};
    auto& damage = SoWeapons.front()->WeaponUpgrades.DamageUpgrades;
    // The table may grow but never shrinks: a sixth level or beyond keeps its numbers.
    if (damage.size() < std::size(kDamage)) {
        damage.resize(std::size(kDamage));
    }
    std::copy(std::begin(kDamage), std::end(kDamage), damage.begin());
}

// Finds the highest level that the filled tables share. Sizes of 5, 5, 4 and 5 have last levels 4,
// 4, 3 and 4, so the result is 3. A set without weapons gives -1.
int SO_Weapons::SpecLevelsEveryWeaponHas() const {
    int reach = -1;
    for (const engine::Ref<SO_Weapon>& weapon : SoWeapons) {
        if (!weapon) {
            continue;
        }
        const SO_Weapon::StructWeaponUpgrades& tables = weapon->WeaponUpgrades;
        for (std::size_t size : {tables.DamageUpgrades.size(), tables.StabilityUpgrades.size(),
                                 tables.MagazineUpgrades.size(), tables.ScopeUpgrades.size()}) {
            int top = static_cast<int>(size) - 1;
            reach = reach < 0 ? top : std::min(reach, top);
        }
    }
    return reach;
}

void SO_Weapons::Read(engine::AssetReader& in) {
    in.Field("primaryWeaponId", primaryWeaponId);
    in.Field("WeaponUiButton", WeaponUiButton);
    // Read into a local first, because the limit can be checked only once the weapons and their
    // tables are loaded.
    int maxSpecIndex = MaxSpecIndex;
    in.Field("MaxSpecIndex", maxSpecIndex, 0, std::numeric_limits<int>::max());
    in.Field("ClsWeapons", ClsWeapons);
    // Inline weapons are numbered from 1, so index 0 of a set named "Guns" becomes "Guns_1".
    ReadInlineAssets<SO_Weapon>(in, "SoWeapons", SoWeapons,
                                [this](std::size_t i) { return name() + "_" + std::to_string(i + 1); });
    // The store shows and buys stat levels up to MaxSpecIndex, so every upgrade table must reach it.
    int reach = SpecLevelsEveryWeaponHas();
    // A negative reach means there is nothing to compare with, so the file's value is accepted.
    if (reach >= 0 && maxSpecIndex > reach) {
        in.Error("MaxSpecIndex",
                 fmt::format("{} is beyond the upgrade tables, which reach level {}", maxSpecIndex, reach));
        // Falls back to the value held before this read, capped by the tables: with a reach of 4,
        // an earlier 5 becomes 4 and an earlier 3 stays 3.
        maxSpecIndex = std::min(MaxSpecIndex, reach);
    }
    MaxSpecIndex = maxSpecIndex;
    in.Field("weaponsCount", weaponsCount);
}

} // namespace KorvelScripts
