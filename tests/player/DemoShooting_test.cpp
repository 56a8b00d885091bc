/*
 * Checks which shot effect appears when a weapon with a rewarded skin fires. The skin index on the
 * weapon picks a template from the effect component's list, and the tests count the spawned copies
 * by name. A static crossbow flag suppresses the effect, so the fixture clears it before and after
 * each test.
 */
#include "tests/support/EngineFixture.h"

#include "content/Content.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "player/DemoShooting.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using engine::GameObject;
using KorvelScripts::SO_Weapon;

// The shot effect of the first sniper rifle's rig, with the rifle's rewarded skins.
class DemoShootingTest : public EngineFixture {
protected:
    DemoShootingTest() {
        // Has to come first: the weapon collections read below are part of the registered content.
        content::RegisterAll();
        auto* main = KorvelScripts::SO_MainManager::Instance();
        main->SOs.Weapons = main->SoWeaponsCollection.Snipers;
        main->SOs.Weapons->SetPrimaryWeaponId(0);
        weapon_ = main->SOs.Weapons->SoWeapons.at(0).get();
        KorvelScripts::UiGamePlay::isCrossbowEnabled = false;
    }
    ~DemoShootingTest() override { KorvelScripts::UiGamePlay::isCrossbowEnabled = false; }

    // The order of the keys fixes the indices: Joker is 0, Dragon 1, Skelton 2, Orange 3 and Green
    // 4. The frame at the end lets the component start, which is when it takes over a skin already
    // set on the weapon; a test that wants this sets the weapon first.
    DemoShooting* Make() {
        GameObject* go = GameObject::Create("Rig");
        auto* effects = go->AddComponent<DemoShooting>();
        effects->FirePoint = GameObject::Create("FirePoint", go->transform());
        for (const char* key : {"Joker", "Dragon", "Skelton", "Orange", "Green"}) {
            effects->Prefabs.emplace_back(std::string("Vfx_SkinShot_") + key);
        }
        Frames(1);
        return effects;
    }

    static int Shots(const std::string& key) {
        int count = 0;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            // The suffix marks an instantiated copy, so only spawned effects are counted.
            count += t->gameObject()->name() == "Vfx_SkinShot_" + key + "(Clone)" ? 1 : 0;
        }
        return count;
    }

    SO_Weapon* weapon_ = nullptr;
};

TEST_F(DemoShootingTest, ARewardedSkinShowsItsOwnShotEffectOnEveryShot) {
    weapon_->isRewardedSkin = true;
    weapon_->skinIndexRward = 1;
    DemoShooting* effects = Make();
    EXPECT_TRUE(effects->isRewardedSkin);
    effects->ThrowEffectsProjectile();
    effects->ThrowEffectsProjectile();
    EXPECT_EQ(Shots("Dragon"), 2);
    // It removes itself.
    Seconds(1.1f);
    EXPECT_EQ(Shots("Dragon"), 0);
}

TEST_F(DemoShootingTest, NoEffectWithoutARewardedSkinOrWithTheCrossbow) {
    DemoShooting* effects = Make();
    effects->ThrowEffectsProjectile();
    EXPECT_EQ(Shots("Joker"), 0);
    // The HUD applies one during the level: from then on every shot shows it, but not with the crossbow.
    weapon_->skinIndexRward = 2;
    effects->isRewardedSkin = true;
    Frames(1);
    effects->ThrowEffectsProjectile();
    EXPECT_EQ(Shots("Skelton"), 1);
    KorvelScripts::UiGamePlay::isCrossbowEnabled = true;
    // No time passes between the two throws, so the first effect is still there and a second one
    // would raise the count to 2.
    effects->ThrowEffectsProjectile();
    EXPECT_EQ(Shots("Skelton"), 1);
}

TEST_F(DemoShootingTest, TheTemplateIndexStaysInsideTheList) {
    DemoShooting* effects = Make();
    struct Case {
        int index, want;
    };
    // Out-of-range values go to the nearest end: 9 becomes 4 and -3 becomes 0, while 3 is kept.
    for (const Case c : {Case{9, 4}, Case{-3, 0}, Case{3, 3}}) {
        effects->SetEffectsPrefabValue(c.index);
        EXPECT_EQ(effects->Prefab, c.want) << c.index;
    }
    effects->Prefab = 4;
    // Stepping wraps instead of clamping: 4 + 1 gives 0, and 0 - 1 gives 4.
    effects->Counter(1);
    EXPECT_EQ(effects->Prefab, 0);
    effects->Counter(-1);
    EXPECT_EQ(effects->Prefab, 4);
    effects->Prefabs.clear();
    effects->SetEffectsPrefabValue(3);
    EXPECT_EQ(effects->Prefab, 0);
    effects->isRewardedSkin = true;
    // With an empty list there is no template to spawn; the call only has to return without
    // failing.
    effects->ThrowEffectsProjectile();
}

} // namespace
} // namespace hunt::test
