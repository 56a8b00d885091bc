/*
 * Holds one weapon's state, moves it between memory and the save store, and fills in its upgrade
 * tables for the editor. Read supplies the starting values, then FncLoadData replaces ownership,
 * equipped skin and upgrade levels with the saved ones. Load, save and reset each pass the call on
 * to the weapon's skins. Showing a skin is a separate step: ChangeWeaponSkin alters the shared
 * material but neither `SkinIndex` nor ownership.
 */
#include "framework/SO_Weapon.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/storage/SaveGame.h"
#include "framework/InlineAssets.h"
#include "framework/SO_Skin.h"

#include <fmt/format.h>

#include <limits>

namespace KorvelScripts {
namespace {

// Index of a table's last entry, the n of the editor's interpolation.
template <class Entry>
int LastIndex(const std::vector<Entry>& table) {
    // The cast comes before the subtraction so that an empty table gives -1 instead of wrapping
    // around as an unsigned size.
    return static_cast<int>(table.size()) - 1;
}

} // namespace

// The names must match those in the Read template in the header, which reads this record back.
void SO_Weapon::ClassWeaponSpecIndexes::Write(engine::RecordWriter& out) const {
    out.Field("DamageIndex", DamageIndex);
    out.Field("StabilityIndex", StabilityIndex);
    out.Field("MagazineIndex", MagazineIndex);
    out.Field("ScopeIndex", ScopeIndex);
}

void SO_Weapon::UpgradeInt::Read(engine::AssetReader& in) {
    in.Field("Value", Value);
    in.Field("Price", Price, 0, std::numeric_limits<int>::max());
}

void SO_Weapon::UpgradeFloat::Read(engine::AssetReader& in) {
    in.Field("Value", Value);
    in.Field("Price", Price, 0, std::numeric_limits<int>::max());
}

void SO_Weapon::StructWeaponUpgrades::Read(engine::AssetReader& in) {
    in.Field("DamageUpgrades", DamageUpgrades);
    in.Field("StabilityUpgrades", StabilityUpgrades);
    in.Field("MagazineUpgrades", MagazineUpgrades);
    in.Field("ScopeUpgrades", ScopeUpgrades);
}

// An index out of range, an empty skin slot or a missing material logs a warning and leaves the
// current texture in place.
void SO_Weapon::ChangeWeaponSkin(int skinId) {
    // The material is shared, so every model that uses it changes at once.
    if (skinId < 0 || skinId >= static_cast<int>(SoSkins.size()) ||
        !SoSkins[static_cast<std::size_t>(skinId)]) {
        engine::Log::Warningf("weapon '{}' has no skin {}", name(), skinId);
        return;
    }
    engine::Material* skinMaterial = SoSkins[static_cast<std::size_t>(skinId)]->SkinMaterial.get();
    engine::Material* main = CurrentMaterial_Main.get();
    if (main == nullptr || skinMaterial == nullptr) {
        engine::Log::Warningf("weapon '{}': skin {} or the weapon's main material is missing", name(),
                              skinId);
        return;
    }
    // Only the main texture is copied; the weapon's material keeps its other properties.
    main->SetMainTexture(skinMaterial->mainTexture());
}

// The weapon's entries are `Key` plus a suffix, so a key of "Rifle" gives "RifleOwned". Changing
// `Key` in the asset cuts the weapon off from its earlier saves, and two weapons with one key
// would share their entries. The loaded skin is not put on the material here.
void SO_Weapon::FncLoadData() {
    skinsCount = static_cast<int>(SoSkins.size());
    Owned = engine::SaveGame::Load<bool>(Key + "Owned", false);
    SkinIndex = engine::SaveGame::Load<int>(Key + "SkinIndex", 0);
    ClsWeaponSpecIndexes = engine::SaveGame::Load<ClassWeaponSpecIndexes>(Key + "WeaponSpecs", {});
    for (const engine::Ref<SO_Skin>& skin : SoSkins) {
        if (SO_Skin* s = skin.get()) {
            // Skins are filed under `Name`, not `Key`, so renaming the weapon affects their saved
            // state too. FncSaveData must pass the same prefix.
            s->FncLoadData(Name);
        }
    }
}

void SO_Weapon::FncSaveData() {
    skinsCount = static_cast<int>(SoSkins.size());
    engine::SaveGame::Save(Key + "Owned", Owned);
    engine::SaveGame::Save(Key + "SkinIndex", SkinIndex);
    engine::SaveGame::Save(Key + "WeaponSpecs", ClsWeaponSpecIndexes);
    for (const engine::Ref<SO_Skin>& skin : SoSkins) {
        if (SO_Skin* s = skin.get()) {
            s->FncSaveData(Name);
        }
    }
}

// Works in memory only; the saved entries stay until FncSaveData or a wipe of the store.
void SO_Weapon::FncResetData() {
    skinsCount = static_cast<int>(SoSkins.size());
    Owned = false;
    SkinIndex = 0;
    ClsWeaponSpecIndexes = ClassWeaponSpecIndexes{};
    // Resetting `SkinIndex` does not touch the material, so the default texture is put back
    // explicitly. A weapon without skins gets a warning here and the reset goes on.
    ChangeWeaponSkin(0);
    for (const engine::Ref<SO_Skin>& skin : SoSkins) {
        if (SO_Skin* s = skin.get()) {
            s->FncResetData();
        }
    }
}

// The first and last entries are inputs and stay unchanged. Each inner entry builds on the one
// before it, so the loops must run upwards. Tables with fewer than three entries have nothing to
// fill.
void SO_Weapon::UpgradeValues() {
    if (!allowEditorValueCalculation) {
        return;
    }
    auto& damage = WeaponUpgrades.DamageUpgrades;
    if (int n = LastIndex(damage); n > 0) {
        for (int i = 1; i < n; ++i) {
            // Integer division drops the fraction of the step, and the last gap takes up the
            // remainder: 10 to 40 over n = 4 has a step of 7 and gives 10, 17, 24, 31, 40.
            damage[i].Value = damage[i - 1].Value + (damage[n].Value - damage[0].Value) / n;
            newValue = static_cast<float>(damage[i].Value);
        }
    }
    auto& stability = WeaponUpgrades.StabilityUpgrades;
    if (int n = LastIndex(stability); n > 0) {
        for (int i = 1; i < n; ++i) {
            stability[i].Value =
                stability[i - 1].Value + (stability[n].Value - stability[0].Value) / static_cast<float>(n);
            newValue = stability[i].Value;
        }
    }
    auto& magazine = WeaponUpgrades.MagazineUpgrades;
    if (int n = LastIndex(magazine); n > 0) {
        for (int i = 1; i < n; ++i) {
            float step = static_cast<float>(magazine[n].Value - magazine[0].Value) / static_cast<float>(n);
            // The step keeps its fraction and each sum is rounded: 5 to 10 over n = 3 gives 5, 7,
            // 9, 10, as 6.67 becomes 7 and 8.67 becomes 9.
            magazine[i].Value = engine::Mathf::RoundToInt(static_cast<float>(magazine[i - 1].Value) + step);
            newValue = static_cast<float>(magazine[i].Value);
        }
    }
    auto& scope = WeaponUpgrades.ScopeUpgrades;
    if (int n = LastIndex(scope); n > 0) {
        for (int i = 1; i < n; ++i) {
            // Scope values are floats but are rounded to whole numbers, each from the rounded
            // entry before it.
            scope[i].Value = engine::Mathf::Round(scope[i - 1].Value + (scope[n].Value - scope[0].Value) / n);
            newValue = scope[i].Value;
        }
    }
}

void SO_Weapon::UpgradePrices() {
    if (!allowEditorValueCalculation) {
        return;
    }
    // Generic because whole-number and fractional tables have different entry types, though both
    // hold an int `Price`.
    auto interpolate = [this](auto& table) {
        int n = LastIndex(table);
        if (n <= 1) {
            return;
        }
        for (int i = 1; i < n; ++i) {
            // The step is cut to a whole number: 200 to 650 over n = 4 has a step of 112 and gives
            // 200, 312, 424, 536, 650.
            table[i].Price = table[i - 1].Price + (table[n].Price - table[0].Price) / n;
            newPrice = table[i].Price;
        }
    };
    interpolate(WeaponUpgrades.DamageUpgrades);
    interpolate(WeaponUpgrades.StabilityUpgrades);
    interpolate(WeaponUpgrades.MagazineUpgrades);
    interpolate(WeaponUpgrades.ScopeUpgrades);
}

void SO_Weapon::RandomUpgradePrices() {
    if (!allowEditorValueCalculation) {
        return;
    }
    auto randomise = [this](auto& table) {
        // Starts at 1 because entry 0 is the base level, whose price is kept. Unlike
        // UpgradePrices, this also overwrites the last entry.
        for (std::size_t i = 1; i < table.size(); ++i) {
            // The base grows with the level and both random values are drawn anew for each entry.
            // With a start price of 100 and the default ranges, levels 1 to 3 cost 100, 200 and
            // 300.
            float price = randomUpgradePriceMultiplyValue() *
                              static_cast<float>(startUpgradePrice * static_cast<int>(i)) +
                          randomUpgradePriceAddValue();
            table[i].Price = static_cast<int>(price);
        }
    };
    randomise(WeaponUpgrades.DamageUpgrades);
    randomise(WeaponUpgrades.StabilityUpgrades);
    randomise(WeaponUpgrades.MagazineUpgrades);
    randomise(WeaponUpgrades.ScopeUpgrades);
}

void SO_Weapon::Read(engine::AssetReader& in) {
    in.Field("Name", Name);
    in.Field("Key", Key);
    in.Field("Description", Description);
    in.Field("Owned", Owned);
    in.Field("Price", Price, 0, std::numeric_limits<int>::max());
    in.Field("GoStoreWeapon", GoStoreWeapon);
    in.Field("GoPlayerWeapon", GoPlayerWeapon);
    in.Field("GoStoreWeaponImage", GoStoreWeaponImage);
    in.Field("SkinIndex", SkinIndex, 0, std::numeric_limits<int>::max());
    ReadInlineAsset<engine::Material>(in, "CurrentMaterial_Main", CurrentMaterial_Main, name() + "_Main");
    // The skins first, so that the original skin may name one of the inline rows.
    ReadInlineAssets<SO_Skin>(in, "SoSkins", SoSkins,
                              [this](std::size_t i) { return fmt::format("{}_Skin_{}", name(), i); });
    in.Field("OriginalSoSkin", OriginalSoSkin);
    in.Field("skinIndexRward", skinIndexRward, 0, std::numeric_limits<int>::max());
    in.Field("isRewardedSkin", isRewardedSkin);
    in.Field("gunWithSkinReward", gunWithSkinReward);
    ReadInlineAssets<SO_Skin>(in, "SoSkin_Reward", SoSkin_Reward,
                              [this](std::size_t i) { return fmt::format("{}_RewardSkin_{}", name(), i); });
    in.Field("ClsWeaponSpecIndexes", ClsWeaponSpecIndexes);
    in.Field("WeaponUpgrades", WeaponUpgrades);
    in.Field("skinsCount", skinsCount);
    in.Field("allowEditorValueCalculation", allowEditorValueCalculation);
    in.Field("newValue", newValue);
    in.Field("newPrice", newPrice);
    in.Field("startUpgradePrice", startUpgradePrice);
    in.Field("randomUpgradePriceMultiply", randomUpgradePriceMultiply);
    in.Field("randomUpgradePriceAdd", randomUpgradePriceAdd);
}

} // namespace KorvelScripts
