// The equipped skin in play: the muzzle and blood effects of a real level take the colours the
// skin's key picks, and the machine-gun levels play with the machine-gun weapon set and its rewarded
// skins.
#include "tests/e2e/ScriptedHunter.h"

#include "ai/AICharacter.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/WeaponTrail.h"
#include "framework/MainManager.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "player/DemoShooting.h"
#include "player/PlayerHandler.h"
#include "player/VfxBloodColorSkinBased.h"
#include "player/VfxColorbasedonSkin.h"
#include "player/VfxColorforShortguns.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using engine::Color;
using KorvelScripts::SO_MainManager;
using KorvelScripts::SO_Weapons;

// What a skin's key picks, as the colouring components name their colours.
enum class Pick { Template, Red, Pink, Orange, Snow, Blue, Yellow, Wood };

struct SkinCase {
    const char* name;
    bool shotguns;
    int skin;
    // The key the data holds for that skin, and the muzzle colour it picks.
    const char* key;
    Pick muzzle;
};

void PrintTo(const SkinCase& c, std::ostream* os) {
    *os << c.name;
}

template <class Tint>
Color Picked(const Tint& tint, Pick pick, const Color& original) {
    switch (pick) {
    case Pick::Red:
        return tint.red;
    case Pick::Pink:
        return tint.pink;
    case Pick::Blue:
        return tint.blue;
    default:
        break;
    }
    if constexpr (requires { tint.orange; }) {
        if (pick == Pick::Orange) {
            return tint.orange;
        }
        if (pick == Pick::Snow) {
            return tint.snow;
        }
    }
    if constexpr (requires { tint.yellow; }) {
        if (pick == Pick::Yellow) {
            return tint.yellow;
        }
        if (pick == Pick::Wood) {
            return tint.wood;
        }
    }
    return original;
}

// The colour an effect template's first burst has before any skin colours it.
Color TemplateColour(const char* effect) {
    engine::GameObject* copy = engine::Prefabs::Spawn(effect);
    Color colour = copy->GetComponentInChildren<engine::ParticleSystem>(true)->startColor();
    engine::Object::DestroyImmediate(copy);
    return colour;
}

class SkinColours : public ScriptedHunter {
protected:
    // Boots the saved progress, equips skin `skin` of the first weapon of the rifles or shotguns and
    // keeps it for the run, as the store does.
    void Equip(bool shotguns, int skin) {
        engine::GameObject::Create("Boot")->AddComponent<KorvelScripts::MainManager>();
        Frames(1);
        SO_MainManager& state = State();
        SO_Weapons* set =
            shotguns ? state.SoWeaponsCollection.Shotguns.get() : state.SoWeaponsCollection.Snipers.get();
        state.SOs.Weapons = set;
        set->SetPrimaryWeaponId(0);
        set->SoWeapons.at(0)->SkinIndex = skin;
    }
    // Hunts in short spells until a creature is down.
    bool HitACreature() {
        auto down = [this] {
            for (KorvelScripts::AICharacter* creature : Creatures()) {
                if (!creature->isAlive) {
                    return true;
                }
            }
            return false;
        };
        for (int spell = 0; spell < 60 && !down(); ++spell) {
            Hunt(1.0f);
        }
        Frames(2);
        return down();
    }
    template <class T>
    static std::vector<T*> Started() {
        std::vector<T*> started;
        for (T* tint : engine::FindObjectsOfType<T>(true)) {
            if (tint->currWeapon) {
                started.push_back(tint);
            }
        }
        return started;
    }
};

class SkinColoursOfTheStoreSets : public SkinColours, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinColoursOfTheStoreSets, TheMuzzleTakesTheSkinsColourAndTheBloodKeepsItsOwn) {
    const SkinCase& c = GetParam();
    Equip(c.shotguns, c.skin);
    ASSERT_EQ(State().SOs.Weapons->SoWeapons.at(0)->SoSkins.at(c.skin)->Key, c.key) << "the skin data";
    ASSERT_TRUE(Begin("ClubHunt_Levels", 3));
    ASSERT_TRUE(HitACreature());

    // The live guns' muzzle: the rifles colour its burst, the shotguns its trail; the other set's
    // colouring leaves its part as the template has it.
    const Color original = TemplateColour("Vfx_SniperMuzzle");
    std::vector<VfxColorbasedonSkin*> bursts = Started<VfxColorbasedonSkin>();
    ASSERT_FALSE(bursts.empty()) << "a shot shows the muzzle";
    for (VfxColorbasedonSkin* muzzle : bursts) {
        EXPECT_EQ(muzzle->currentSoSkin->Key, c.key);
        EXPECT_EQ(muzzle->mainPSystem->startColor(),
                  c.shotguns ? original : Picked(*muzzle, c.muzzle, original));
    }
    std::vector<VfxColorforShortguns*> trails = Started<VfxColorforShortguns>();
    ASSERT_FALSE(trails.empty());
    for (VfxColorforShortguns* muzzle : trails) {
        EXPECT_EQ(muzzle->mainScriptsHandlingColor.at(0)->colors.at(0),
                  c.shotguns ? Picked(*muzzle, c.muzzle, original) : original);
    }
    std::vector<VfxBloodColorSkinBased*> blood = Started<VfxBloodColorSkinBased>();
    ASSERT_FALSE(blood.empty()) << "the hit shows blood";
    for (VfxBloodColorSkinBased* splash : blood) {
        EXPECT_EQ(splash->mainPSystem->startColor(), TemplateColour("Vfx_FleshHit"));
    }
    EXPECT_TRUE(log_.Contains(std::string("Current skin key is ") + c.key));
}

// Every skin of the first rifle and the first shotgun, with what its key picks.
INSTANTIATE_TEST_SUITE_P(Skins, SkinColoursOfTheStoreSets,
                         ::testing::Values(SkinCase{"RifleDefault", false, 0, "Default", Pick::Template},
                                           SkinCase{"RiflePredator", false, 1, "Predator", Pick::Orange},
                                           SkinCase{"RifleModernStrike", false, 2, "ModernStrike",
                                                    Pick::Snow},
                                           SkinCase{"RifleStryker", false, 3, "Stryker", Pick::Blue},
                                           SkinCase{"ShotgunDefault", true, 0, "Default", Pick::Template},
                                           SkinCase{"ShotgunR870", true, 1, "R870", Pick::Wood},
                                           SkinCase{"ShotgunStryker", true, 2, "Stryker", Pick::Blue},
                                           SkinCase{"ShotgunHacker", true, 3, "Hacker", Pick::Yellow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinColours, AMachineGunLevelPlaysWithTheMachineGunSetAndItsRewardedSkins) {
    ASSERT_TRUE(Begin("MachineGun_Levels", 1));
    SO_Weapons& set = *State().SOs.Weapons;
    EXPECT_EQ(set.name(), "SO_Weapons_MachineGuns");
    KorvelScripts::SO_Weapon& weapon = *set.SoWeapons.at(0);
    // The rig comes from the weapon's record.
    EXPECT_EQ(Rig().GetComponent<PlayerHandler>()->MachineGun.get(), Orchestrator().PlayerMachineGun.get());
    EXPECT_EQ(weapon.GoPlayerWeapon.name(), "Rig_MachineGun_1");
    ASSERT_NE(DemoShooting::myInstance.get(), nullptr);
    EXPECT_EQ(DemoShooting::myInstance->currentSoWeapon.get(), &weapon);

    // The second rewarded skin from the level's skin button: from then on every shot shows its effect.
    KorvelScripts::UiGamePlay::instance->ChangeActiveGunSkinOnReward(1);
    EXPECT_EQ(Events("Machinegun_1_Glacier"), 1);
    engine::Input::HoldButton("Fire1");
    Frames(20);
    engine::Input::ReleaseButton("Fire1");
    bool shown = false;
    for (engine::GameObject* go : engine::GameObject::All()) {
        shown = shown || go->name().rfind("Vfx_SkinShot_Glacier", 0) == 0;
    }
    EXPECT_TRUE(shown) << "the rewarded skin's shot effect";
}

TEST_F(SkinColours, TheMachineGunsBloodReportsTheSkinAndKeepsItsColour) {
    ASSERT_TRUE(Begin("MachineGun_Levels", 1));
    Outcome outcome = Hunt(120.0f);
    EXPECT_TRUE(outcome.passed);
    EXPECT_TRUE(log_.Contains("Current skin key is Default"));
    // The rifles' colouring alone names its set.
    EXPECT_FALSE(log_.Contains("SO_Weapons_Snipers"));
}

TEST_F(SkinColours, LeavingAMachineGunLevelPutsTheChosenSetBackInUse) {
    Equip(true, 0);
    SO_Weapons* shotguns = State().SoWeaponsCollection.Shotguns.get();
    ASSERT_TRUE(Begin("MachineGun_Levels", 1));
    EXPECT_NE(State().SOs.Weapons.get(), shotguns);
    engine::SceneManager::LoadScene(1);
    Frames(3);
    EXPECT_EQ(State().SOs.Weapons.get(), shotguns);
}

} // namespace
} // namespace hunt::test
