/*
 * Checks a weapon set and its weapons: reset, saving and loading, spec figures, skins, and the
 * editor commands that fill the upgrade tables. Snipers hands out the loaded asset itself, so what
 * a test changes is what the set's own methods then read. A weapon's spec indexes pick rows in its
 * upgrade tables, and the set compares those rows with its last weapon. Stored state passes
 * through SaveGame under keys built from weapon and skin names, so a save by one weapon can be
 * seen by another.
 */
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/storage/SaveGame.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>
#include <vector>

namespace {

using KorvelScripts::SO_Skin;
using KorvelScripts::SO_Weapon;
using KorvelScripts::SO_Weapons;

class SO_WeaponsTest : public hunt::test::FrameworkFixture {
protected:
    // The result of Load is dereferenced unchecked, so the sniper set must be available as a
    // resource.
    SO_Weapons& Snipers() { return *engine::Resources::Load<SO_Weapons>("SO_Weapons_Snipers"); }

    // A weapon with five-level tables whose first and last entries are set, the rest zero.
    SO_Weapon& EditorWeapon() {
        // Resources owns the new weapon, which keeps the returned reference valid after this
        // function ends.
        auto* w = engine::Resources::Add("Editor_Weapon", std::make_unique<SO_Weapon>());
        auto& u = w->WeaponUpgrades;
        // Each entry is a value and its price. A span of 11 does not divide evenly by four, so
        // this table shows how whole-number steps are cut.
        u.DamageUpgrades = {{10, 100}, {0, 0}, {0, 0}, {0, 0}, {21, 500}};
        u.StabilityUpgrades = {{0.2f, 100}, {0, 0}, {0, 0}, {0, 0}, {0.6f, 300}};
        u.MagazineUpgrades = {{4, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 1000}};
        u.ScopeUpgrades = {{1.0f, 0}, {0, 0}, {0, 0}, {0, 0}, {3.0f, 50}};
        w->allowEditorValueCalculation = true;
        return *w;
    }
};

TEST_F(SO_WeaponsTest, ResetOwnsOnlyTheStarterAndShowsTheFirstSkin) {
    SO_Weapons& set = Snipers();
    SO_Weapon& second = *set.SoWeapons[1];
    // These lines dirty each kind of state that the reset has to undo: ownership, chosen skin,
    // spec index, skin ownership, shown material and primary weapon.
    second.Owned = true;
    second.SkinIndex = 2;
    second.ClsWeaponSpecIndexes.ScopeIndex = 3;
    second.SoSkins[2]->Owned = true;
    second.ChangeWeaponSkin(2);
    set.SetPrimaryWeaponId(3);

    set.FncResetData();
    EXPECT_EQ(set.PrimaryWeaponId(), 0);
    EXPECT_EQ(set.weaponsCount, static_cast<int>(set.SoWeapons.size()));
    for (std::size_t i = 0; i < set.SoWeapons.size(); ++i) {
        const SO_Weapon& w = *set.SoWeapons[i];
        EXPECT_EQ(w.Owned, i == 0) << w.Key;
        EXPECT_EQ(w.SkinIndex, 0);
        EXPECT_EQ(w.ClsWeaponSpecIndexes.DamageIndex + w.ClsWeaponSpecIndexes.StabilityIndex +
                      w.ClsWeaponSpecIndexes.MagazineIndex + w.ClsWeaponSpecIndexes.ScopeIndex,
                  0);
        for (const auto& skin : w.SoSkins) {
            EXPECT_FALSE(skin->Owned);
        }
        EXPECT_EQ(w.CurrentMaterial_Main->mainTexture(), w.SoSkins[0]->SkinMaterial->mainTexture()) << w.Key;
    }
}

TEST_F(SO_WeaponsTest, StoredPrimaryWeaponLoadsUnclampedAndClampsWhenRead) {
    SO_Weapons& set = Snipers();
    // Three weapons make 2 the highest valid index, so a stored 7 is out of range.
    set.SoWeapons.resize(3);
    engine::SaveGame::Save("PrimaryWeaponId", 7);
    set.FncLoadData();
    // The raw field has to be checked first, because reading through PrimaryWeaponId() writes the
    // clamped 2 back into it.
    EXPECT_EQ(set.primaryWeaponId, 7);
    EXPECT_EQ(set.PrimaryWeaponId(), 2);
    EXPECT_EQ(set.primaryWeaponId, 2);
    set.SetPrimaryWeaponId(-4);
    EXPECT_EQ(set.PrimaryWeaponId(), 0);
}

TEST_F(SO_WeaponsTest, WeaponWithoutStoredSpecsLoadsBaseSpecs) {
    SO_Weapon& w = *Snipers().SoWeapons[2];
    // The leftover 3 shows that loading without stored specs sets the indexes to zero rather than
    // keeping what is in memory.
    w.ClsWeaponSpecIndexes.DamageIndex = 3;
    engine::SaveGame::Save(w.Key + "Owned", true);
    w.FncLoadData();
    EXPECT_TRUE(w.Owned);
    EXPECT_EQ(w.ClsWeaponSpecIndexes.DamageIndex, 0);
    w.ClsWeaponSpecIndexes.MagazineIndex = 2;
    w.FncSaveData();
    // Clearing the indexes in memory means the 2 read below can only come from storage.
    w.ClsWeaponSpecIndexes = {};
    w.FncLoadData();
    EXPECT_EQ(w.ClsWeaponSpecIndexes.MagazineIndex, 2);
}

TEST_F(SO_WeaponsTest, SpecsScaleToTheSetsLastWeapon) {
    SO_Weapons& set = Snipers();
    int last = static_cast<int>(set.SoWeapons.size()) - 1;
    // Index 2 keeps the current value apart from the top of the weapon's own table.
    set.SoWeapons[0]->ClsWeaponSpecIndexes.DamageIndex = 2;
    auto first = set.GetWeaponSpecs(0);
    const auto& damage0 = set.SoWeapons[0]->WeaponUpgrades.DamageUpgrades;
    EXPECT_EQ(first.Damage.Index, 2);
    EXPECT_EQ(first.Damage.Current, damage0[2].Value);
    EXPECT_EQ(first.Damage.Top, damage0.back().Value);
    // Total is the last damage entry of the set's last weapon, one scale shared by the whole set.
    // For that last weapon Top and Total are therefore the same entry.
    EXPECT_EQ(first.Damage.Total, set.SoWeapons[last]->WeaponUpgrades.DamageUpgrades.back().Value);
    EXPECT_EQ(set.GetCurrentDamage(0), damage0[2].Value);
    EXPECT_EQ(set.GetMaxDamage(0), damage0.back().Value);

    auto top = set.GetWeaponSpecs(last);
    EXPECT_EQ(top.Damage.Top, top.Damage.Total);
    EXPECT_FLOAT_EQ(top.Stability.Top, top.Stability.Total);
    EXPECT_EQ(top.Magazine.Top, top.Magazine.Total);
    EXPECT_FLOAT_EQ(top.Scope.Top, top.Scope.Total);
}

TEST_F(SO_WeaponsTest, WeaponsOfTheSameNameShareSkinOwnership) {
    auto* a = engine::Resources::Add("Twin_A", std::make_unique<SO_Weapon>());
    auto* b = engine::Resources::Add("Twin_B", std::make_unique<SO_Weapon>());
    auto* skinA = engine::Resources::Add("Twin_A_Skin", std::make_unique<SO_Skin>());
    auto* skinB = engine::Resources::Add("Twin_B_Skin", std::make_unique<SO_Skin>());
    // The weapons differ in Key but share Name. The stored skin key is Name, then the skin's Key,
    // then "SkinOwned", so both read the same record.
    a->Name = b->Name = "Twin";
    a->Key = "TwinA";
    b->Key = "TwinB";
    skinA->Key = skinB->Key = "Red";
    a->SoSkins = {skinA};
    b->SoSkins = {skinB};
    skinA->Owned = true;
    a->FncSaveData();
    b->FncLoadData();
    EXPECT_TRUE(skinB->Owned);
    EXPECT_TRUE(engine::SaveGame::KeyExists("TwinRedSkinOwned"));
}

TEST_F(SO_WeaponsTest, ChangingASkinChangesTheSharedMaterial) {
    SO_Weapons& set = Snipers();
    SO_Weapon& w = *set.SoWeapons[0];
    set.ChangeWeaponSkin(0, 3);
    EXPECT_EQ(w.CurrentMaterial_Main->mainTexture(), w.SoSkins[3]->SkinMaterial->mainTexture());
    // Without this check the comparison above would also hold for two missing textures.
    EXPECT_NE(w.CurrentMaterial_Main->mainTexture(), nullptr);
    w.ChangeWeaponSkin(99); // no such skin: logged, nothing changes
    EXPECT_EQ(w.CurrentMaterial_Main->mainTexture(), w.SoSkins[3]->SkinMaterial->mainTexture());
}

TEST_F(SO_WeaponsTest, EditorFillsTheInnerTableEntriesBetweenFirstAndLast) {
    SO_Weapon& w = EditorWeapon();
    w.UpgradeValues();
    auto values = [](const auto& table) {
        std::vector<float> out;
        for (const auto& e : table) {
            out.push_back(static_cast<float>(e.Value));
        }
        return out;
    };
    // Damage steps by the truncated (21 - 10) / 4 = 2; magazine and scope round each sum half to even.
    EXPECT_EQ(values(w.WeaponUpgrades.DamageUpgrades), (std::vector<float>{10, 12, 14, 16, 21}));
    // The step is (10 - 4) / 4 = 1.5, added to the entry already rounded: 5.5 gives 6, 7.5 gives
    // 8, 9.5 gives 10.
    EXPECT_EQ(values(w.WeaponUpgrades.MagazineUpgrades), (std::vector<float>{4, 6, 8, 10, 10}));
    // With a step of 0.5, 1.5 rounds up to 2, and then 2.5 rounds back to 2 each time, so the
    // inner entries stand still.
    EXPECT_EQ(values(w.WeaponUpgrades.ScopeUpgrades), (std::vector<float>{1, 2, 2, 2, 3}));
    const auto& stability = w.WeaponUpgrades.StabilityUpgrades;
    // Stability is not rounded: the step is (0.6 - 0.2) / 4 = 0.1.
    EXPECT_NEAR(stability[1].Value, 0.3f, 1e-6f);
    EXPECT_NEAR(stability[3].Value, 0.5f, 1e-6f);
    // newValue keeps the last inner entry computed, which is the scope's 2, so the scope table is
    // filled last.
    EXPECT_FLOAT_EQ(w.newValue, 2.0f);

    w.UpgradePrices();
    // Prices step by (500 - 100) / 4 = 100 for damage and 1000 / 4 = 250 for the magazine.
    EXPECT_EQ(w.WeaponUpgrades.DamageUpgrades[1].Price, 200);
    EXPECT_EQ(w.WeaponUpgrades.DamageUpgrades[3].Price, 400);
    EXPECT_EQ(w.WeaponUpgrades.MagazineUpgrades[2].Price, 500);
    EXPECT_EQ(w.newPrice, 36); // scope: 0 + 50 / 4 = 12 per step, the last inner entry is 36

    w.startUpgradePrice = 100;
    w.RandomUpgradePrices(); // ranges 1..1 and 0..0: exactly the start price times the level
    // Entry 4 goes from 300 to 100 * 4 = 400, while entry 0 holds the plain start price, not 100 *
    // 0.
    EXPECT_EQ(w.WeaponUpgrades.StabilityUpgrades[4].Price, 400);
    EXPECT_EQ(w.WeaponUpgrades.StabilityUpgrades[0].Price, 100);
}

TEST_F(SO_WeaponsTest, EditorCommandsNeedTheirGuard) {
    SO_Weapon& w = EditorWeapon();
    w.allowEditorValueCalculation = false;
    w.UpgradeValues();
    w.UpgradePrices();
    EXPECT_EQ(w.WeaponUpgrades.DamageUpgrades[2].Value, 0);
    EXPECT_EQ(w.WeaponUpgrades.DamageUpgrades[2].Price, 0);
}

TEST_F(SO_WeaponsTest, ResetValuesWritesTheStarterDamageTable) {
    SO_Weapons& set = Snipers();
    set.ResetValues();
    const auto& damage = set.SoWeapons[0]->WeaponUpgrades.DamageUpgrades;
    // The fatal check ends the test before entries 2 and 4 are read from a table that is too
    // short.
    ASSERT_GE(damage.size(), 5u);
    EXPECT_EQ(damage[2].Value, 27);
    EXPECT_EQ(damage[2].Price, 430);
    EXPECT_EQ(damage[4].Price, 650);
}

} // namespace
