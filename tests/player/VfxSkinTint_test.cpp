/*
 * Checks how weapon effects are coloured from the key of the equipped skin. A test equips a weapon
 * through the shared main manager, then builds an effect object whose component reads that choice
 * as it starts up, and finally compares the colour one frame later. The weapon data is shared
 * within a test, so Equip rewrites all it depends on each time.
 */
#include "tests/support/EngineFixture.h"

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdk/WeaponTrail.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "player/VfxBloodColorSkinBased.h"
#include "player/VfxColorbasedonSkin.h"
#include "player/VfxColorforShortguns.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using engine::Color;
using engine::GameObject;
using KorvelScripts::SO_MainManager;
using KorvelScripts::SO_Weapons;

// Grey differs from all the tints below, so an effect that still has this colour was left
// untouched.
const Color kTemplate{0.5f, 0.5f, 0.5f, 1.0f};
const Color kRed{1, 0, 0, 1}, kPink{1, 0.4f, 0.7f, 1}, kOrange{1, 0.5f, 0, 1}, kSnow{1, 1, 1, 1},
    kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1}, kWood{0.5f, 0.3f, 0.1f, 1};

// The effects on the equipped weapon of a set, whose equipped skin gets the key under test (the
// data assets live as long as the test's engine).
class VfxSkinTintTest : public EngineFixture {
protected:
    VfxSkinTintTest() {
        // The content has to be registered before the main manager is fetched, because the tests
        // reach the weapon sets through it.
        content::RegisterAll();
        main_ = SO_MainManager::Instance();
    }

    // Puts the first weapon of `set` in use, wearing its skin 1 keyed `key`.
    void Equip(SO_Weapons* set, const std::string& key, bool rewarded = false) {
        // This changes the shared assets themselves. The rewarded flag is written on each call, so
        // leaving the argument out also clears a flag set by an earlier call.
        main_->SOs.Weapons = set;
        set->primaryWeaponId = 0;
        KorvelScripts::SO_Weapon* weapon = set->SoWeapons.at(0).get();
        weapon->SkinIndex = 1;
        weapon->isRewardedSkin = rewarded;
        weapon->SoSkins.at(1)->Key = key;
    }

    Color SniperEffect() {
        GameObject* go = GameObject::Create("Effect");
        // Kept inactive while it is put together, so the tint component does not start before its
        // particle system and colours are in place. Activating it and running a frame then lets it
        // act once.
        go->SetActive(false);
        auto* tint = go->AddComponent<VfxColorbasedonSkin>();
        tint->mainPSystem = go->AddComponent<engine::ParticleSystem>();
        tint->mainPSystem->SetStartColor(kTemplate);
        tint->red = kRed, tint->pink = kPink, tint->orange = kOrange, tint->snow = kSnow, tint->blue = kBlue;
        go->SetActive(true);
        Frames(1);
        return tint->mainPSystem->startColor();
    }

    SO_MainManager* main_ = nullptr;
};

TEST_F(VfxSkinTintTest, SniperEffectsTakeTheColourOfTheSkinsKey) {
    struct Case {
        const char* key;
        Color want;
    };
    // Corsair and Predator share orange, while Default and Camo have no tint and keep the template
    // colour.
    const Case cases[] = {
        {"Stryker", kBlue},   {"Redline", kRed},     {"ModernStrike", kSnow}, {"Popstar", kPink},
        {"Corsair", kOrange}, {"Predator", kOrange}, {"Default", kTemplate},  {"Camo", kTemplate},
    };
    for (const Case& c : cases) {
        Equip(main_->SoWeaponsCollection.Snipers.get(), c.key);
        EXPECT_EQ(SniperEffect(), c.want) << c.key;
    }
}

TEST_F(VfxSkinTintTest, ARewardedSkinOrAnotherWeaponSetLeavesTheTemplateColour) {
    Equip(main_->SoWeaponsCollection.Snipers.get(), "Redline", true);
    EXPECT_EQ(SniperEffect(), kTemplate);
    // The key stays Redline and the rewarded flag is cleared, so the weapon set is the one reason
    // left for keeping the template.
    Equip(main_->SoWeaponsCollection.Shotguns.get(), "Redline");
    EXPECT_EQ(SniperEffect(), kTemplate);
}

TEST_F(VfxSkinTintTest, APrimaryWeaponBeyondTheSetIsClampedAndStaysClamped) {
    SO_Weapons* snipers = main_->SoWeaponsCollection.Snipers.get();
    Equip(snipers, "Default");
    // Far past the end of the set. Building the effect writes the corrected index back to the
    // asset: with n weapons, 99 becomes n - 1.
    snipers->primaryWeaponId = 99;
    SniperEffect();
    EXPECT_EQ(snipers->primaryWeaponId, static_cast<int>(snipers->SoWeapons.size()) - 1);
}

TEST_F(VfxSkinTintTest, ShotgunTrailsTakeTheSkinColourFirstAndSkipEmptyTrails) {
    struct Case {
        const char* key;
        Color want;
    };
    for (const Case& c :
         {Case{"Hacker", kYellow}, Case{"R870", kWood}, Case{"Redline", kRed}, Case{"Camo", kTemplate}}) {
        Equip(main_->SoWeaponsCollection.Shotguns.get(), c.key);
        GameObject* go = GameObject::Create("Trails");
        go->SetActive(false);
        auto* tint = go->AddComponent<VfxColorforShortguns>();
        auto* trail = go->AddComponent<engine::WeaponTrail>();
        // Two entries show that the tint replaces the first colour and leaves the second alone.
        trail->colors = {kTemplate, kTemplate};
        auto* empty = go->AddComponent<engine::WeaponTrail>();
        // The trail without colours comes along to show that it is skipped: it has no first entry
        // to write to, and it must not gain one.
        tint->mainScriptsHandlingColor = {trail, empty};
        tint->red = kRed, tint->pink = kPink, tint->yellow = kYellow, tint->wood = kWood, tint->blue = kBlue;
        go->SetActive(true);
        Frames(1);
        EXPECT_EQ(trail->colors[0], c.want) << c.key;
        EXPECT_EQ(trail->colors[1], kTemplate);
        EXPECT_TRUE(empty->colors.empty());
    }
}

TEST_F(VfxSkinTintTest, TheBloodEffectOnlyReportsTheSkin) {
    Equip(main_->SoWeaponsCollection.Snipers.get(), "Redline");
    // No colour fields or particle system are set up here; the effect's visible result is the log,
    // which names the skin's key and the weapon set.
    GameObject::Create("Blood")->AddComponent<VfxBloodColorSkinBased>();
    Frames(1);
    EXPECT_TRUE(log_.Contains("Current skin key is Redline"));
    EXPECT_TRUE(log_.Contains("SO_Weapons_Snipers"));
}

} // namespace
} // namespace hunt::test
