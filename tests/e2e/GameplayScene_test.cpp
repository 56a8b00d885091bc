/*
 * Checks that a mission is put together correctly from its level, map and weapon data. Two tests
 * walk the scene list as a player would, loading scene 0 and then scene 2, and wait for a gameplay
 * scene; others call StartLevel from the fixture and inspect the running world; the rest read only
 * the build list, level sets or weapon lists. Where the hunt itself must be under way, the order
 * is StartLevel, FinishBriefing, CloseBriefing. Mission numbers given to StartLevel count from 1,
 * while selectedLevelIndex, SoLevels and levelHandlers count from 0.
 */
#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "content/prefabs/RigPrefabs.h"
#include "content/scenes/LevelLayouts.h"
#include "content/scenes/LevelRootBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/FootstepSounds.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "engine/ui/Text.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelFailPoint.h"
#include "levels/LevelHandler.h"
#include "levels/LevelsManager.h"
#include "levels/MapHandler.h"
#include "levels/TextTyper.h"
#include "levels/WaterTextureHandler.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/PlayerHandler.h"
#include "player/SelfDamage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using content::scenes::LevelLayouts;
using content::scenes::LevelRootBuilder;
using engine::GameObject;

class GameplayScene : public HuntFixture {
protected:
    // Every level set of the game.
    std::vector<SO_Levels*> AllSets() const {
        const auto& sos = State().SOs;
        std::vector<SO_Levels*> sets;
        // The list holds addresses of the references, so none is copied, and the raw pointers
        // handed back stay owned by the game state. A set missing here would go unchecked, without
        // any failure, in both tests that loop over the level data.
        for (const engine::Ref<SO_Levels>* set :
             {&sos.ClubHuntLevels, &sos.AdventureLevels, &sos.DinoHuntLevels, &sos.BirdHuntLevels,
              &sos.ProHuntLevels, &sos.MachineGunLevels, &sos.ChristmisHuntLevels, &sos.ProHuntLevels_Gazelle,
              &sos.ProHuntLevels_Bear, &sos.ProHuntLevels_Ibex, &sos.ProHuntLevels_Lion}) {
            sets.push_back(set->get());
        }
        return sets;
    }
    // Compares the whole name and returns the first match in the order of GameObject::All(), or
    // null when nothing matches. An instantiated prefab has to be asked for with its "(Clone)"
    // ending.
    static GameObject* Named(const std::string& name) {
        for (GameObject* go : GameObject::All()) {
            if (go->name() == name) {
                return go;
            }
        }
        return nullptr;
    }
};

// The order matters beyond this test: the next two load the splash as 0 and the loading scene as 2
// by number. A name outside the list gives -1, as the last check shows.
TEST_F(GameplayScene, TheBuildListStartsWithTheSplashAndHoldsTheFrontEndAndBothGameplayScenes) {
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Splash"), 0);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("MainMenu"), 1);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Loading"), 2);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Gameplay_Day"), 3);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Gameplay_Night"), 4);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName("Boot"), -1);
}

TEST_F(GameplayScene, TheLoadingSceneOpensTheSelectedClubHuntMission) {
    engine::SceneManager::LoadScene(0);
    Frames(2);
    // Chosen after scene 0 has run, since that scene loads the saves and could replace a selection
    // made earlier, and before scene 2, which opens whatever is selected.
    State().SelectedSoLevels = State().SOs.ClubHuntLevels;
    State().SelectedSoLevels->SetSelectedLevelIndex(0);
    engine::SceneManager::LoadScene(2);
    // rfind with position 0 is a prefix test, so the wait ends on either the day or the night
    // scene; the exact one is checked afterwards. Stopping at the first gameplay scene keeps a
    // wrong choice from looking like a timeout.
    ASSERT_TRUE(RunUntil(
        [] { return engine::SceneManager::GetActiveScene().name().rfind("Gameplay", 0) == 0; }, 30.0f));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay_Day");
    EXPECT_EQ(State().SelectedSoLevels->Name, "ClubHunt_Levels");
    EXPECT_EQ(State().SelectedSoLevels->selectedLevelIndex, 0);
    ASSERT_TRUE(FinishBriefing());
    EXPECT_EQ(Briefing().textComp->text(), State().SelectedSoLevel()->DescriptionNew());
}

TEST_F(GameplayScene, TheSavedMissionOpensFromTheStartWithItsOwnMap) {
    // Club Hunt mission 16 plays on the savanna by night.
    SO_Levels& clubHunt = *engine::Resources::Load<SO_Levels>("ClubHunt_Levels");
    engine::PlayerPrefs::SetInt("FirstGameRun", 1); // an installed game with its saved progress
    // Must be written before scene 0 loads, because the saves are read there. The key is the set's
    // own key followed by the field name, and the stored index counts from 0, so 15 means mission
    // 16.
    engine::SaveGame::Save(clubHunt.key + "selectedLevelIndex", 15);
    engine::SceneManager::LoadScene(0); // the first scene loads the saves
    Frames(2);
    engine::SceneManager::LoadScene(2); // the loading scene opens the selected mission
    ASSERT_TRUE(RunUntil(
        [] { return engine::SceneManager::GetActiveScene().name().rfind("Gameplay", 0) == 0; }, 30.0f));
    // Compares identity, not names: the selected set has to be the very asset fetched above. The
    // test never assigns the selection itself, so it can only have come through the two scenes.
    ASSERT_TRUE(State().SelectedSoLevels == &clubHunt);
    EXPECT_EQ(clubHunt.selectedLevelIndex, 15);
    EXPECT_TRUE(clubHunt.SoLevel == clubHunt.SoLevels.at(15)) << "the current level is the loaded one";
    // From here the chain is followed link by link: index 15 leads to the level, the level to its
    // map settings, and those settings to the night scene and its skybox.
    EXPECT_EQ(State().SelectedSoLevel()->SoMapSettings->name(), "Map_Savanna_Night");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay_Night");
    EXPECT_EQ(engine::RenderSettings::skybox(), State().SelectedSoLevel()->SoMapSettings->Skybox.get());
}

TEST_F(GameplayScene, OnlyThePlayedSetsBuilderAndLevelStay) {
    StartLevel("ClubHunt_Levels", 2);
    // The objects are counted one frame after the start, which leaves time for the discarded
    // builders and roots to go.
    Frames(1);
    std::vector<LevelsManager*> builders = engine::FindObjectsOfType<LevelsManager>(true);
    ASSERT_EQ(builders.size(), 1u);
    EXPECT_TRUE(builders[0]->mySoLevels == State().SelectedSoLevels);
    // The list keeps its full length although a single root survives under the builder. Position
    // in the list therefore still matches the level index, and code walking it must expect entries
    // whose root is gone.
    EXPECT_EQ(builders[0]->goLevels.size(), Set().SoLevels.size()) << "one level root per level";
    EXPECT_EQ(builders[0]->transform()->childCount(), 1) << "the other roots are gone";
    EXPECT_EQ(builders[0]->transform()->GetChild(0)->gameObject()->name(), "Level 2");
}

TEST_F(GameplayScene, EveryLevelOfEverySetPlacesItsTargetsFromTheLevelData) {
    const LevelLayouts* layouts = engine::Resources::Load<LevelLayouts>("LevelLayouts");
    ASSERT_NE(layouts, nullptr);
    int levels = 0;
    for (SO_Levels* set : AllSets()) {
        SO_Levels& levelSet = *set;
        for (int i = 0; i < static_cast<int>(levelSet.SoLevels.size()); ++i) {
            SCOPED_TRACE(levelSet.Name + " " + std::to_string(i + 1));
            // The placements are computed straight from the set, the level index and the layouts,
            // without starting a mission, which is what makes it practical to cover all the levels
            // in one test.
            std::vector<LevelRootBuilder::Placement> placements =
                LevelRootBuilder::PlacementsOf(levelSet, i, *layouts);
            int counted = 0;
            for (const LevelRootBuilder::Placement& placement : placements) {
                EXPECT_TRUE(engine::Prefabs::Exists(placement.prefab)) << placement.prefab;
                counted += placement.counted ? 1 : 0;
                // The two roles exclude each other: a counted creature has to be killed for the
                // mission, while the death of a protected one fails it.
                EXPECT_FALSE(placement.counted && placement.isProtected);
            }
            // Ties the placements to the mission's goal. With fewer counted creatures than this
            // total there would not be enough targets to hunt, and with more the level would hold
            // targets its data does not ask for.
            EXPECT_EQ(counted, levelSet.SoLevels.at(static_cast<std::size_t>(i))->TotalAnimalsCount());
            ++levels;
        }
    }
    // Guards the loops themselves: with empty sets no check inside them would run and the test
    // would pass without having looked at anything.
    EXPECT_GT(levels, 150);
}

TEST_F(GameplayScene, NoExtraCreatureIsOfAKindItsMissionHunts) {
    // Kills count by kind: an extra of a target kind would pass the mission in a target's place.
    const LevelLayouts* layouts = engine::Resources::Load<LevelLayouts>("LevelLayouts");
    ASSERT_NE(layouts, nullptr);
    int extras = 0;
    for (SO_Levels* set : AllSets()) {
        SO_Levels& levelSet = *set;
        for (int i = 0; i < static_cast<int>(levelSet.SoLevels.size()); ++i) {
            SCOPED_TRACE(levelSet.Name + " " + std::to_string(i + 1));
            std::set<std::string> hunted;
            for (const SO_Level::ClsTargets& target :
                 levelSet.SoLevels.at(static_cast<std::size_t>(i))->Targets) {
                // Animals are turned into prefab names because placements carry only those, so
                // both sides compare by the same key. Two targets sharing a prefab collapse into
                // one entry, which is enough for a membership test.
                hunted.insert(LevelRootBuilder::PrefabOfAnimal(target.SoAnimal->name()));
            }
            for (const LevelRootBuilder::Placement& placement :
                 LevelRootBuilder::PlacementsOf(levelSet, i, *layouts)) {
                if (!placement.counted) {
                    ++extras;
                    EXPECT_EQ(hunted.count(placement.prefab), 0u) << placement.prefab;
                }
            }
        }
    }
    // Without at least one extra in the data, the comparison above would never have been made.
    EXPECT_GT(extras, 0);
}

TEST_F(GameplayScene, TheRunningLevelHoldsItsCreaturesAreasAndProtectedExtras) {
    StartLevel("Adventure_Levels", 2);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    Frames(2);
    // Mission 2 sits at index 1 of the handlers.
    LevelHandler& root = *LevelsManager::instance->levelHandlers.at(1);
    std::map<std::string, int> targets;
    int protectedGoats = 0;
    for (AICharacter* creature : Creatures()) {
        // Sorts the creatures by role: those that raise the kill counter are tallied by name, and
        // a goat is counted as protected only if it does not raise the counter and its death fails
        // the level.
        if (creature->incrementAnimalKilledCounter) {
            ++targets[creature->name()];
        } else if (creature->failLevelOnDeath && creature->name() == "Goat") {
            ++protectedGoats;
        }
        EXPECT_TRUE(creature->gameObject()->activeInHierarchy());
        // Every creature stands on the ground of the map.
        engine::Vector3 at = creature->transform()->position();
        // The ground is not flat, so this is a wide band around height 0 that catches a creature
        // fallen through the map or left far above it.
        EXPECT_LT(std::abs(at.y), 15.0f);
        EXPECT_GT((at - Rig().transform()->position()).magnitude(), 10.0f) << "out in front of the hunter";
    }
    EXPECT_EQ(targets["Deer"], 3);
    EXPECT_EQ(protectedGoats, 3);
    // Each creature needs a wander centre of its own, targets and extras alike, so the two sizes
    // have to agree.
    EXPECT_EQ(root.wanderAreaCenters.size(), Creatures().size()) << "deer and goats wander";
}

TEST_F(GameplayScene, ATargetReachingTheEscapeVolumeFailsTheLevel) {
    StartLevel("ClubHunt_Levels", 3);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    LevelHandler& root = *LevelsManager::instance->levelHandlers.at(2);
    GameObject* volume = nullptr;
    // Entries may be empty, so each reference is tested before use. The volume is recognised by
    // its LevelFailPoint component rather than by a name or a fixed position in the list.
    for (const engine::Ref<GameObject>& go : root.otherGos) {
        if (go && go->GetComponent<LevelFailPoint>() != nullptr) {
            volume = go.get();
        }
    }
    ASSERT_NE(volume, nullptr);
    // A solid collider would block the deer at the border; a trigger lets it enter and reports the
    // contact.
    EXPECT_TRUE(volume->GetComponent<engine::Collider>()->isTrigger());
    AICharacter& deer = *Targets().at(0);
    ASSERT_TRUE(deer.escapeRoute);
    EXPECT_EQ(deer.escapeRoute->childCount(), 3);
    // A count of zero before the move shows that the event found later comes from entering the
    // volume.
    EXPECT_EQ(Events("ClubHunt_Levels_3_Fail"), 0);
    // The deer is put inside the volume directly instead of walking its route, and the frames that
    // follow give physics time to report the overlap.
    deer.transform()->SetPosition(volume->transform()->position());
    Frames(5);
    // Each of its hit zones that enters reports the escape.
    EXPECT_GE(Events("ClubHunt_Levels_3_Fail"), 1);
    // Both flags are needed to describe a failure: the first shows that play has ended, the second
    // that it did not end in success.
    EXPECT_FALSE(State().TempData.IsLevelPlaying);
    EXPECT_FALSE(State().TempData.IsLevelPassed);
}

TEST_F(GameplayScene, TheMapComesFromTheLevelsMapSettings) {
    StartLevel("ClubHunt_Levels", 4);
    SO_MapSettings& map = *State().SelectedSoLevel()->SoMapSettings;
    EXPECT_NE(Named(map.Environment.name() + "(Clone)"), nullptr) << map.Environment.name();
    // The substitute ground must be absent when the environment prefab exists; a later test covers
    // the opposite case with a prefab that does not.
    EXPECT_EQ(Named("Fallback Ground"), nullptr);
    EXPECT_TRUE(engine::RenderSettings::fogColor() == map.FogColor);
    EXPECT_EQ(engine::RenderSettings::skybox(), map.Skybox.get());
}

TEST_F(GameplayScene, TheKeptMapIsDressedForItsHuntAndItsWaterShowsTheMapsTexture) {
    // The expected dressing for each mission: buildings only, snow only, and neither, so each
    // switch is seen both on and off.
    const struct {
        const char* set;
        int mission;
        bool buildings;
        bool snow;
    } cases[] = {{"BirdHunt_Levels", 1, true, false},
                 {"Christmas_Levels", 1, false, true},
                 {"Adventure_Levels", 7, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        StartLevel(c.set, c.mission);
        Frames(1);
        const engine::Ref<SO_MapSettings>& played = State().SelectedSoLevel()->SoMapSettings;
        // Looked up again in each pass, because every case starts a new mission and the handler
        // found for the previous one no longer applies.
        MapHandler* handler = engine::FindObjectOfType<MapHandler>();
        ASSERT_NE(handler, nullptr);
        ASSERT_EQ(handler->Maps.size(), 3u) << "the scene holds the maps of its time of day";
        int kept = 0;
        for (const MapHandler::ClsMaps& entry : handler->Maps) {
            if (entry.SoMapSettings != played) {
                // A discarded map leaves its entry in the list, but the reference in it reads as
                // false. Entries must be tested before their Map is used.
                EXPECT_FALSE(entry.Map) << entry.Name << " is thrown away";
                continue;
            }
            ++kept;
            ASSERT_TRUE(entry.Map);
            EXPECT_TRUE(entry.Map->activeSelf());
            EXPECT_EQ(entry.Buildings->activeSelf(), c.buildings);
            EXPECT_EQ(entry.Snow_Tree->activeSelf(), c.snow);
            EXPECT_EQ(entry.Buildings->transform()->childCount() > 0, c.buildings) << "made only when used";
            // The threshold separates a filled node from a nearly empty one and is no exact count:
            // 21 children pass as snow, while a map without snow may hold up to 20.
            EXPECT_EQ(entry.Snow_Tree->transform()->childCount() > 20, c.snow);
            std::vector<WaterTextureHandler*> waters =
                entry.Map->GetComponentsInChildren<WaterTextureHandler>();
            if (c.snow) {
                continue; // the mountain has no river
            }
            ASSERT_FALSE(waters.empty());
            for (WaterTextureHandler* water : waters) {
                EXPECT_EQ(water->GetComponent<engine::MeshRenderer>()->material()->mainTexture(),
                          played->WaterTexture.get());
            }
        }
        // Needed because the loop skips entries that do not match: if no entry belonged to the
        // played map, the dressing checks would never run.
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(GameplayScene, WithoutItsEnvironmentAMapStillPlaysOnFlatGround) {
    SO_MapSettings& forest = *engine::Resources::Load<SO_MapSettings>("Map_Forest_Day");
    // Changed on the loaded asset before StartLevel, since the map is built from these settings
    // while the level starts.
    forest.Environment = engine::Prefab("Env_NotMadeYet");
    StartLevel("ClubHunt_Levels", 1);
    ASSERT_NE(Named("Fallback Ground"), nullptr);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    // A second of play lets the motor settle on the ground before its state and height are read.
    Seconds(1.0f);
    EXPECT_TRUE(Rig().GetComponent<CharacterMotor>()->grounded);
    // With the ground at height 0, the rig's position rests about 1.08 above it, so 1.03 to 1.13
    // passes. The target's position lies at ground level itself, hence the much tighter tolerance
    // below.
    EXPECT_NEAR(Rig().transform()->position().y, 1.08f, 0.05f);
    EXPECT_NEAR(Targets().at(0)->transform()->position().y, 0.0f, 0.01f);
}

TEST_F(GameplayScene, EveryPrimaryWeaponHasARigWithBothCamerasAndBothGuns) {
    for (const engine::Ref<SO_Weapons>* set :
         {&State().SoWeaponsCollection.Snipers, &State().SoWeaponsCollection.Shotguns}) {
        for (const engine::Ref<SO_Weapon>& weapon : (*set)->SoWeapons) {
            const std::string& prefab = weapon->GoPlayerWeapon.name();
            SCOPED_TRACE(prefab);
            ASSERT_TRUE(weapon->GoPlayerWeapon.valid());
            GameObject* rig = engine::Object::Instantiate(weapon->GoPlayerWeapon);
            EXPECT_TRUE(rig->CompareTag("Player"));
            // These components have to sit on the root of the rig itself, next to the Player tag.
            for (bool present : {rig->GetComponent<engine::CharacterController>() != nullptr,
                                 rig->GetComponent<CharacterMotor>() != nullptr,
                                 rig->GetComponent<FPSController>() != nullptr,
                                 rig->GetComponent<FPSInputController>() != nullptr,
                                 rig->GetComponent<engine::FootstepSounds>() != nullptr,
                                 rig->GetComponent<PlayerHandler>() != nullptr,
                                 rig->GetComponent<SelfDamage>() != nullptr}) {
                EXPECT_TRUE(present);
            }
            GunHanddle& switcher = *engine::Ref<GunHanddle>(rig->GetComponent<GunHanddle>());
            // Stops the test before the fixed indexes below are used. The order is part of the
            // contract: slot 0 holds the gun PlayerHandler starts with, and slot 1 the crossbow.
            ASSERT_EQ(switcher.Guns.size(), 2u);
            EXPECT_EQ(switcher.Guns[1]->gameObject()->name(), "Gun_Crossbow");
            ASSERT_TRUE(switcher.FPScamera);
            ASSERT_TRUE(switcher.GunCamera);
            EXPECT_NE(switcher.FPScamera->GetComponent<engine::AudioListener>(), nullptr);
            EXPECT_TRUE(rig->GetComponent<PlayerHandler>()->sGun == switcher.Guns[0]);
            for (const engine::Ref<Gun>& gun : switcher.Guns) {
                EXPECT_TRUE(gun->GunCamera == switcher.GunCamera);
                EXPECT_TRUE(gun->GetComponentsInChildren<engine::Collider>(true).empty())
                    << "the weapon in the hands never stops a shot";
                for (engine::MeshRenderer* renderer :
                     gun->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                    EXPECT_EQ(renderer->gameObject()->layer(), content::prefabs::kWeaponLayer);
                }
            }
            // A culling mask has one bit per layer, so layer 3, for example, would be 1 << 3 = 8.
            // The gun camera shows the weapon layer alone and the main camera leaves it out, so
            // the weapon is not drawn by both.
            EXPECT_EQ(switcher.GunCamera->cullingMask(), 1 << content::prefabs::kWeaponLayer);
            EXPECT_EQ(switcher.FPScamera->cullingMask() & (1 << content::prefabs::kWeaponLayer), 0);
            // No frame runs inside this loop, so the rig is removed at once; otherwise the rigs of
            // earlier weapons could still stand in the scene beside the next one.
            engine::Object::DestroyImmediate(rig);
        }
    }
}

} // namespace
} // namespace hunt::test
