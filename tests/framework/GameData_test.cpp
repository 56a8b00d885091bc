/*
 * Validates the registered game content as data: each asset loads quietly, the global state refers
 * to what the game needs, and level sets, scenes, weapons, sounds and pools keep the rules that
 * other code relies on. The fixture registers the content before a test body runs, and the tests
 * then walk the asset graph from the SO_MainManager instance. A last test adds deliberately
 * damaged JSON assets and checks both the value that results and the single error that must name
 * the asset and the field.
 */
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Scene.h"
#include "framework/SO_Scenes.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Sounds.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "tests/framework/FrameworkFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace KorvelScripts;

class GameDataTest : public hunt::test::FrameworkFixture {
protected:
    SO_MainManager& Global() { return *SO_MainManager::Instance(); }
};

TEST_F(GameDataTest, EveryAssetOfTheContentLoadsWithoutAWarning) {
    std::vector<std::string> names = engine::Engine::current().assets().Names();
    // Without this floor the loop below would pass on an empty registry.
    ASSERT_GT(names.size(), 50u);
    for (const std::string& name : names) {
        EXPECT_NE(engine::Resources::Load(name), nullptr) << name;
    }
    // A load can return an object and still have logged a problem with one of its fields, so the
    // log is searched as well. Reading it after the loop lets one run report the problems of all
    // assets together.
    for (const auto& entry : log_.entries()) {
        if (entry.level >= engine::LogLevel::Warning) {
            ADD_FAILURE() << entry.message;
        }
    }
}

TEST_F(GameDataTest, GlobalStateNamesEveryAsset) {
    SO_MainManager& g = Global();
    const auto& s = g.SOs;
    EXPECT_TRUE(g.SoWeaponsCollection.Snipers && g.SoWeaponsCollection.Shotguns && g.MainAudioMixer);
    EXPECT_TRUE(s.Weapons && s.Levels && s.Scenes && s.Sounds && s.Vfx && s.Quality);
    EXPECT_TRUE(s.Music && s.Sfx && s.SfxUi && s.SfxOther && s.Sensitivity);
    EXPECT_TRUE(g.DefaultLevelPassReward && g.DefaultSingleAnimalHuntReward && g.SelectedSoLevels);
    // Weapons points at whichever of the two sets is in use, so either one is accepted here.
    EXPECT_TRUE(s.Weapons == g.SoWeaponsCollection.Snipers || s.Weapons == g.SoWeaponsCollection.Shotguns);
    EXPECT_EQ(g.SoWeaponsCollection.Snipers->name(), "SO_Weapons_Snipers");
    EXPECT_EQ(g.SoWeaponsCollection.Shotguns->name(), "SO_Weapons_Shotguns");
    // Volumes are in decibels, so valid ranges end at 0 or below. The start value has to lie
    // inside the range because a reset copies it straight into the current value.
    for (const engine::Ref<SO_Float>& volume : {s.Music, s.Sfx, s.SfxUi, s.SfxOther}) {
        EXPECT_LE(volume->ValueRange.MaxLimit, 0.0f) << volume->name() << ": 0 dB is the mixer's full level";
        EXPECT_GE(volume->startValue, volume->ValueRange.MinLimit);
        EXPECT_LE(volume->startValue, volume->ValueRange.MaxLimit);
    }
    EXPECT_EQ(s.Music->name(), "Music");
    EXPECT_EQ(s.Quality->name(), "Quality");
}

TEST_F(GameDataTest, LevelSetsHoldTheirMissionsAndNameExistingAnimalsAndMaps) {
    const auto& s = Global().SOs;
    // The level counts are exact, so adding or removing a mission means changing this table too.
    // The name is compared with the set's own Name and also labels failures.
    struct SetCase {
        engine::Ref<SO_Levels> set;
        const char* name;
        std::size_t levels;
    };
    const SetCase sets[] = {
        {s.ClubHuntLevels, "ClubHunt_Levels", 30},
        {s.AdventureLevels, "Adventure_Levels", 20},
        {s.DinoHuntLevels, "DinoHunt_Levels", 25},
        {s.BirdHuntLevels, "BirdHunt_Levels", 20},
        {s.ProHuntLevels, "ProHunt_Levels", 20},
        {s.MachineGunLevels, "MachineGun_Levels", 20},
        {s.ChristmisHuntLevels, "Christmas_Levels", 20},
        {s.ProHuntLevels_Gazelle, "ProHunt_Gazelle_Levels", 5},
        {s.ProHuntLevels_Bear, "ProHunt_Bear_Levels", 5},
        {s.ProHuntLevels_Ibex, "ProHunt_Ibex_Levels", 5},
        {s.ProHuntLevels_Lion, "ProHunt_Lion_Levels", 5},
    };
    std::set<std::string> keys;
    for (const SetCase& c : sets) {
        ASSERT_TRUE(c.set) << c.name;
        const SO_Levels& set = *c.set;
        EXPECT_EQ(set.Name, c.name);
        EXPECT_EQ(set.SoLevels.size(), c.levels) << c.name;
        // Save identifiers are the key with a suffix, such as the key followed by "levelsPassed".
        // Two sets with one key would therefore overwrite each other's progress. The insert
        // reports false on a duplicate.
        EXPECT_TRUE(keys.insert(set.key).second) << "two sets share the save key " << set.key;
        // Each flag counts as 0 or 1, so a sum of 0 means a set without controls and 2 or 3 means
        // competing ones.
        int controls = int(set.CanPlayerZoom) + int(set.CanPlayerMove) + int(set.MachineGunPlayer);
        EXPECT_EQ(controls, 1) << c.name << " shows exactly one control set";
        int firstReward = set.SoLevels.front()->Reward;
        for (std::size_t i = 0; i < set.SoLevels.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(i + 1));
            ASSERT_TRUE(set.SoLevels[i]);
            const SO_Level& level = *set.SoLevels[i];
            ASSERT_FALSE(level.Targets.empty());
            // Holds asset pointers, so two targets count as the same type when they refer to the
            // same animal asset.
            std::set<const SO_Animal*> types;
            for (const auto& target : level.Targets) {
                ASSERT_TRUE(target.SoAnimal);
                EXPECT_TRUE(types.insert(target.SoAnimal.get()).second) << "an animal type occurs twice";
                EXPECT_GE(target.TargetCount, 1);
                EXPECT_LE(target.TargetCount, 9) << "a placeholder stands for one digit";
            }
            ASSERT_FALSE(level.Objectives.empty());
            const std::string& objective = level.Objectives.front();
            // The first objective needs one underscore per target: a level with two kinds of
            // animal has two underscores in its text.
            EXPECT_EQ(std::count(objective.begin(), objective.end(), '_'),
                      static_cast<long>(level.Targets.size()));
            // Lengths stay equal only when each one-character placeholder gives way to one
            // character. A count of 10 would make the text longer, which is why the counts above
            // stop at 9.
            EXPECT_EQ(level.ObjectiveNew().size(), objective.size());
            EXPECT_EQ(level.DescriptionNew().size(), level.Description.size());
            EXPECT_EQ(level.DescriptionNew().find('_'), std::string::npos);
            ASSERT_TRUE(level.SoMapSettings);
            ASSERT_TRUE(level.SoMapSettings->SoScene);
            // The scene is recorded twice, as a reference and as a name to load, and the two have
            // to agree.
            EXPECT_EQ(level.SoMapSettings->SoScene->Name, level.SoMapSettings->SceneToLoad);
            // Checks both directions: a timed level with no time fails, and so does an untimed
            // level that carries a positive time.
            EXPECT_EQ(level.TimeBased, level.TotalTime > 0.0f);
            EXPECT_GE(level.Reward, firstReward) << "rewards grow through a set";
            // The first level has no predecessor. Equal neighbours pass, so rewards of 100, 100,
            // 150 are accepted and 150, 120 is not.
            if (i > 0) {
                EXPECT_GE(level.Reward, set.SoLevels[i - 1]->Reward);
            }
        }
        EXPECT_GE(set.SoLevels.back()->TotalAnimalsCount(), set.SoLevels.front()->TotalAnimalsCount())
            << c.name << ": the last mission asks at least as much as the first";
    }
    // After a reset each set's unlocked state is taken from this flag, so these two sets are open
    // to a new player.
    EXPECT_TRUE(s.ClubHuntLevels->unlockedFromGameStart);
    EXPECT_TRUE(s.ProHuntLevels_Gazelle->unlockedFromGameStart);
}

TEST_F(GameDataTest, SceneTablePositionsAreBuildIndexes) {
    const SO_Scenes& scenes = *Global().SOs.Scenes;
    const char* names[] = {"Splash",         "MainMenu", "Loading",        "Gameplay_Day",
                           "Gameplay_Night", "Levels",   "UILevelComplete"};
    // Stops the test on a wrong size, because the loop below indexes positions 0 to 6 directly.
    ASSERT_EQ(scenes.SoScenesList.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // A scene's place in the list must equal its BuildIndex, so inserting one in the middle
        // shifts the index of those after it.
        EXPECT_EQ(scenes.SoScenesList[static_cast<std::size_t>(i)]->BuildIndex, i);
        EXPECT_EQ(scenes.SoScenesList[static_cast<std::size_t>(i)]->Name, names[i]);
    }
    // The named entries have to agree with the list: Loading sits at position 2 and
    // UILevelComplete at position 6.
    EXPECT_EQ(scenes.StScenes.Loading->BuildIndex, 2);
    EXPECT_EQ(scenes.StScenes.UILevelComplete->BuildIndex, 6);
}

TEST_F(GameDataTest, WeaponSetsKeepTheStoresInvariants) {
    // Shared by both sets on purpose. Weapon keys prefix save identifiers such as "Sniper_1Owned",
    // so a sniper and a shotgun with the same key would share one ownership record.
    std::set<std::string> keys;
    for (const engine::Ref<SO_Weapons>& set :
         {Global().SoWeaponsCollection.Snipers, Global().SoWeaponsCollection.Shotguns}) {
        ASSERT_FALSE(set->SoWeapons.empty());
        // A reset marks the weapon at position 0 of each set as owned, so the free weapon has to
        // come first.
        EXPECT_EQ(set->SoWeapons.front()->Price, 0) << "the starter weapon is free";
        for (const auto& weapon : set->SoWeapons) {
            SCOPED_TRACE(weapon->Key);
            EXPECT_TRUE(keys.insert(weapon->Key).second);
            ASSERT_FALSE(weapon->SoSkins.empty());
            EXPECT_TRUE(weapon->CurrentMaterial_Main);
            EXPECT_TRUE(weapon->OriginalSoSkin);
            EXPECT_FALSE(weapon->GoPlayerWeapon.name().empty());
            for (const auto& skin : weapon->SoSkins) {
                EXPECT_TRUE(skin->SkinMaterial && skin->SkinMaterial->mainTexture());
            }
            const auto& u = weapon->WeaponUpgrades;
            // MaxSpecIndex is the highest usable index, not a count. A value of 4 therefore needs
            // five entries in each upgrade table.
            auto needed = static_cast<std::size_t>(set->MaxSpecIndex + 1);
            EXPECT_GE(u.DamageUpgrades.size(), needed);
            EXPECT_GE(u.StabilityUpgrades.size(), needed);
            EXPECT_GE(u.MagazineUpgrades.size(), needed);
            EXPECT_GE(u.ScopeUpgrades.size(), needed);
        }
    }
    // The reward skins carry the names their analytics events use.
    for (const char* skin : {"Sniper_1_Joker", "Sniper_1_Skelton", "Sniper_1_Green", "Sniper_2_Skelton",
                             "Shotgun_1_Skelton", "Shotgun_1_Red", "Shotgun_1_Blue", "Shotgun_2_Dollar"}) {
        EXPECT_NE(engine::Resources::Load<SO_Skin>(skin), nullptr) << skin;
    }
    EXPECT_EQ(Global().SoWeaponsCollection.Snipers->SoWeapons[0]->SoSkin_Reward.size(), 5u);
    // Order matters in the reward list: position 3 of the first shotgun has to be the red skin.
    EXPECT_EQ(Global().SoWeaponsCollection.Shotguns->SoWeapons[0]->SoSkin_Reward[3]->name(), "Shotgun_1_Red");
}

TEST_F(GameDataTest, SoundsAndPoolsAreComplete) {
    const SO_Sounds& sounds = *Global().SOs.Sounds;
    // Compares pointers, so the sounds and the global state must refer to the very same mixer and
    // not to two alike.
    EXPECT_EQ(sounds.MasterMixer.get(), Global().MainAudioMixer.get());
    EXPECT_TRUE(sounds.PauseSnapshot && sounds.ResumeSnapshot);
    EXPECT_TRUE(sounds.UiSfxMixer && sounds.OtherSfxMixer && sounds.MusicMixer);
    for (const engine::Ref<engine::AudioClip>& clip :
         {sounds.DefaultMusic, sounds.DefaultButtonSfx, sounds.DefaultWeaponButtonSfx,
          sounds.DefaultTransactionCompleteSfx, sounds.DefaultRewardSfx, sounds.DefaultMoneyCountSfx}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->samples(), 0) << clip->name();
    }
    // Only receives the output. The return value is what matters, as it tells whether the mixer
    // knows the parameter.
    float level = 0.0f;
    for (const char* parameter : {"MusicVolume", "SfxVolume", "SfxGameVolume", "SfxUiVolume"}) {
        EXPECT_TRUE(sounds.MasterMixer->GetFloat(parameter, level)) << parameter;
    }
    const SO_Vfx& vfx = *Global().SOs.Vfx;
    for (const engine::Ref<SO_PoolObject>& pool :
         {vfx.SoSniperShell, vfx.SoSniperMuzzle, vfx.SoShotgunMuzzle, vfx.SoGroundHit, vfx.SoFleshHit,
          vfx.SoWaterHit, vfx.SoWoodHit}) {
        ASSERT_TRUE(pool);
        EXPECT_FALSE(pool->GoToPool.name().empty()) << pool->name();
        EXPECT_GT(pool->LifeSpan, 0.0f);
        // Keeps a typing slip in the data from asking for a huge number of pooled objects at the
        // start.
        EXPECT_LE(pool->StartQuantity, 200);
    }
}

} // namespace

namespace {

using namespace KorvelScripts;

// Damaged content: every problem is logged with the asset's file and the field, and the asset
// keeps the default for that field.
TEST_F(GameDataTest, DamagedContentNamesFileAndFieldAndRunsWithTheDefault) {
    // One damaged asset per case, with the field path the error must contain and a check to run on
    // the loaded result. The check does the loading itself, so it must run before the log is
    // counted.
    struct Case {
        const char* name;
        nlohmann::json asset;
        const char* field; // as the error names it
        std::function<void()> check;
    };
    // Builds a level with one deer target and leaves only its count open. The cases pass -1 and
    // 1e12, the second far beyond the 32-bit limit of 2147483647.
    auto level = [](nlohmann::json count) {
        return nlohmann::json{{"class", "SO_Level"},
                              {"Targets", {{{"SoAnimal", "Animal_Deer"}, {"TargetCount", count}}}},
                              {"Reward", 150}};
    };
    // Returns a closure that loads the asset when called, since the asset is not yet registered
    // while the case table is being built. A bad count falls back to 0, and the Reward of 150
    // shows that the damage stays within its field.
    auto targetCount = [](const char* name) {
        return [name] {
            SO_Level& loaded = *engine::Resources::Load<SO_Level>(name);
            EXPECT_EQ(loaded.Targets.at(0).TargetCount, 0);
            EXPECT_EQ(loaded.Reward, 150) << "the other fields load";
        };
    };
    // Two results are less obvious. A MaxSpecIndex of 1000 over tables of five entries must end as
    // 4, their last valid index. A misspelt class is reported as an error, yet the asset still
    // loads as the requested type with its Reward of 7.
    const std::vector<Case> cases = {
        {"Bad_NegativeCount", level(-1), "Targets[0].TargetCount", targetCount("Bad_NegativeCount")},
        {"Bad_HugeCount", level(1e12), "Targets[0].TargetCount", targetCount("Bad_HugeCount")},
        {"Bad_MaxSpecIndex",
         {{"class", "SO_Weapons"},
          {"MaxSpecIndex", 1000},
          {"SoWeapons",
           {{{"name", "Bad_Spec_1"},
             {"WeaponUpgrades",
              {{"DamageUpgrades",
                {{{"Value", 1}}, {{"Value", 2}}, {{"Value", 3}}, {{"Value", 4}}, {{"Value", 5}}}},
               {"StabilityUpgrades",
                {{{"Value", 1}}, {{"Value", 2}}, {{"Value", 3}}, {{"Value", 4}}, {{"Value", 5}}}},
               {"MagazineUpgrades",
                {{{"Value", 1}}, {{"Value", 2}}, {{"Value", 3}}, {{"Value", 4}}, {{"Value", 5}}}},
               {"ScopeUpgrades",
                {{{"Value", 1}}, {{"Value", 2}}, {{"Value", 3}}, {{"Value", 4}}, {{"Value", 5}}}}}}}}}},
         "MaxSpecIndex",
         [] { EXPECT_EQ(engine::Resources::Load<SO_Weapons>("Bad_MaxSpecIndex")->MaxSpecIndex, 4); }},
        {"Bad_RigPrefab",
         {{"class", "SO_Weapon"},
          {"Name", "Lost"},
          {"GoPlayerWeapon", "Rig_That_Is_Not_There"},
          {"Price", 10}},
         "GoPlayerWeapon",
         [] {
             // A prefab name that resolves to nothing leaves the weapon usable apart from that
             // reference, so its Price still loads.
             SO_Weapon& weapon = *engine::Resources::Load<SO_Weapon>("Bad_RigPrefab");
             EXPECT_FALSE(weapon.GoPlayerWeapon.valid());
             EXPECT_EQ(weapon.Price, 10);
             // Reported where it is used: the spawn makes nothing and names the file and field.
             EXPECT_EQ(engine::Object::Instantiate(weapon.GoPlayerWeapon), nullptr);
         }},
        {"Bad_Class",
         {{"class", "SO_Levelz"}, {"Reward", 7}},
         "class",
         [] { EXPECT_EQ(engine::Resources::Load<SO_Level>("Bad_Class")->Reward, 7); }},
        {"Bad_EmptySet",
         {{"class", "SO_Levels"}, {"Name", "Empty_Levels"}, {"SoLevels", nlohmann::json::array()}},
         "SoLevels",
         [] {
             // An empty set gives index 0 although there is no level at 0, and SoLevel stays null.
             // Code that uses the current level has to test it first.
             SO_Levels& set = *engine::Resources::Load<SO_Levels>("Bad_EmptySet");
             EXPECT_EQ(set.CheckedSelectedLevelIndex(), 0);
             EXPECT_FALSE(set.SoLevel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Resources::AddJson(c.name, c.asset);
        // Cleared after registration, so the count below covers what loading and using the asset
        // logs.
        log_.Clear();
        c.check();
        // For Bad_HugeCount this gives "<memory:Bad_HugeCount>: field 'Targets[0].TargetCount'".
        // Assets added as JSON have no file, so the memory form takes the place of a path.
        std::string where = std::string("<memory:") + c.name + ">: field '" + c.field + "'";
        // Exactly one is required: none would hide the damage, and a second would mean the same
        // problem is reported twice.
        EXPECT_EQ(log_.Count(engine::LogLevel::Error, where), 1) << where;
    }
}

} // namespace
