/*
 * Tests MainManager together with the stores behind it: preferences, save files, mixer volumes and
 * cameras. StartManager runs one frame, in which the manager either resets a fresh install or
 * loads an initialised one; the FirstGameRun preference steers that choice. Tests prepare stored
 * values before that frame and then compare the global state, the files and the log. Relaunch
 * stands for a new process on the same folder. The later tests damage preference or save files and
 * require that progress survives wherever it can still be read.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/MainManager.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/TempFolder.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

using KorvelScripts::MainManager;
using KorvelScripts::SO_Levels;
using KorvelScripts::SO_MainManager;
using KorvelScripts::SO_Weapons;
using KorvelScripts::StructEnableDisableGos;

class MainManagerTest : public hunt::test::FrameworkFixture {
protected:
    // A scene object with a MainManager, run to its first frame.
    MainManager* StartManager() {
        auto* go = engine::GameObject::Create("Main Manager");
        MainManager* manager = go->AddComponent<MainManager>();
        Frames(1);
        return manager;
    }

    // Looks the instance up on each call, so code after a Relaunch reads the state of the new
    // engine.
    SO_MainManager& Global() { return *SO_MainManager::Instance(); }

    float Mixer(const char* parameter) {
        // An implausible starting value, so a failed read also shows up in the caller's
        // comparison.
        float value = 12345.0f;
        EXPECT_TRUE(Global().MainAudioMixer->GetFloat(parameter, value)) << parameter;
        return value;
    }

    // Every identifier a full save writes, built from the content the way the save order visits it.
    std::set<std::string> ExpectedIdentifiers() {
        // Fixed identifiers come first, then those composed from content keys. PrimaryWeaponId is
        // listed once although there are two weapon sets, because both use the same stored number.
        std::set<std::string> ids = {"SO_MainManager",
                                     "PlayerId",
                                     "LevelId",
                                     "LevelsCompleted",
                                     "MoneyInBank",
                                     "gamePlayCount",
                                     "isTutorialCompleted",
                                     "PrimaryWeaponId",
                                     "Music",
                                     "Sfx",
                                     "SfxOther",
                                     "SfxUi",
                                     "Sensitivity",
                                     "Quality"};
        for (SO_Weapons* set :
             {Global().SoWeaponsCollection.Snipers.get(), Global().SoWeaponsCollection.Shotguns.get()}) {
            for (const auto& weapon : set->SoWeapons) {
                ids.insert(weapon->Key + "Owned");
                ids.insert(weapon->Key + "SkinIndex");
                ids.insert(weapon->Key + "WeaponSpecs");
                for (const auto& skin : weapon->SoSkins) {
                    // Skins are prefixed with the weapon's Name, not its Key. "Ranger 308" and
                    // "Predator" give "Ranger 308PredatorSkinOwned", while ownership of a weapon
                    // is stored as "Sniper_1Owned".
                    ids.insert(weapon->Name + skin->Key + "SkinOwned");
                }
            }
        }
        const auto& s = Global().SOs;
        for (SO_Levels* set :
             {s.ClubHuntLevels.get(), s.AdventureLevels.get(), s.DinoHuntLevels.get(), s.BirdHuntLevels.get(),
              s.ProHuntLevels.get(), s.MachineGunLevels.get(), s.ChristmisHuntLevels.get(),
              s.ProHuntLevels_Gazelle.get(), s.ProHuntLevels_Bear.get(), s.ProHuntLevels_Ibex.get(),
              s.ProHuntLevels_Lion.get()}) {
            // Key and suffix are joined without a separator, which gives names like
            // "ClubHunt_LevelsisUnlocked". Changing either part would cut existing installs off
            // from their saved progress.
            ids.insert(set->key + "isUnlocked");
            ids.insert(set->key + "levelsPassed");
            ids.insert(set->key + "selectedLevelIndex");
        }
        return ids;
    }

    // Marks the install as initialised, so the next manager loads instead of resetting.
    void MarkInitialised() { engine::PlayerPrefs::SetInt("FirstGameRun", 1); }
};

TEST_F(MainManagerTest, FreshInstallResetsSavesEveryIdentifierAndLoadsBack) {
    StartManager();

    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstGameRun"), 1);
    std::vector<std::string> stored = engine::SaveGame::StoredKeys();
    // Comparing whole sets catches an identifier that was left out as well as one that should not
    // be there.
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), ExpectedIdentifiers());
    // One file per identifier, named by it.
    for (const char* id : {"SO_MainManager", "MoneyInBank", "PrimaryWeaponId", "Sniper_1Owned",
                           "Ranger 308PredatorSkinOwned", "ClubHunt_LevelsisUnlocked", "Music"}) {
        EXPECT_TRUE(std::filesystem::exists(engine::SaveGame::Store().folder() / (std::string(id) + ".json")))
            << id;
    }

    SO_MainManager& global = Global();
    EXPECT_TRUE(global.isDataLoaded());
    EXPECT_EQ(global.MoneyInBank, 0);
    for (SO_Weapons* set :
         {global.SoWeaponsCollection.Snipers.get(), global.SoWeaponsCollection.Shotguns.get()}) {
        EXPECT_EQ(set->PrimaryWeaponId(), 0);
        for (std::size_t i = 0; i < set->SoWeapons.size(); ++i) {
            // Only position 0 of each set is owned after a reset.
            EXPECT_EQ(set->SoWeapons[i]->Owned, i == 0) << set->name() << " weapon " << i;
            for (const auto& skin : set->SoWeapons[i]->SoSkins) {
                EXPECT_FALSE(skin->Owned);
            }
        }
    }
    for (SO_Levels* set : {global.SOs.ClubHuntLevels.get(), global.SOs.DinoHuntLevels.get(),
                           global.SOs.ProHuntLevels_Gazelle.get(), global.SOs.ProHuntLevels_Lion.get()}) {
        EXPECT_EQ(set->isUnlocked, set->unlockedFromGameStart) << set->name();
        EXPECT_EQ(set->levelsPassed, 0);
    }
    EXPECT_FLOAT_EQ(global.SOs.Music->Value, global.SOs.Music->startValue);
    EXPECT_FLOAT_EQ(global.SOs.Sensitivity->Value, global.SOs.Sensitivity->startValue);
    EXPECT_EQ(global.SOs.Quality->Value, global.SOs.Quality->startValue);
    // The mixer has to hold the reset values too, not just the settings objects.
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), global.SOs.Music->startValue);
    EXPECT_FLOAT_EQ(Mixer("SfxGameVolume"), global.SOs.SfxOther->startValue);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    // Having no files yet is normal on a first start and must not be logged as a problem.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

TEST_F(MainManagerTest, FirstGameRunZeroCountsAsFreshInstall) {
    engine::PlayerPrefs::SetInt("FirstGameRun", 0);
    // A readable 0 forces a reset even though a save file exists, so the 900 is lost. This differs
    // from a value that cannot be read, where the damaged-preference tests below expect the
    // progress to stay.
    engine::SaveGame::Save("MoneyInBank", 900);
    StartManager();
    EXPECT_EQ(Global().MoneyInBank, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstGameRun"), 1);
}

TEST_F(MainManagerTest, InitialisedInstallLoadsWithoutReset) {
    MarkInitialised();
    engine::SaveGame::Save("MoneyInBank", 750);
    // Keys count from 1 and positions from 0, so Sniper_3 is the weapon at position 2.
    engine::SaveGame::Save("Sniper_3Owned", true);
    StartManager();
    EXPECT_EQ(Global().MoneyInBank, 750);
    EXPECT_TRUE(Global().SoWeaponsCollection.Snipers->SoWeapons[2]->Owned);
    // The starter weapon is owned whatever the store says.
    EXPECT_TRUE(Global().SoWeaponsCollection.Snipers->SoWeapons[0]->Owned);
}

TEST_F(MainManagerTest, LaterSceneManagerDoesNotReloadOverUnsavedCoins) {
    engine::SceneManager::RegisterBuildScene(
        0, "First", [] { engine::GameObject::Create("Main Manager")->AddComponent<MainManager>(); });
    engine::SceneManager::RegisterBuildScene(
        1, "Second", [] { engine::GameObject::Create("Main Manager")->AddComponent<MainManager>(); });
    engine::SceneManager::LoadScene(0);
    Frames(2);
    // Exists only in memory. If the manager of the second scene loaded again, the stored 0 would
    // replace these 250 coins.
    Global().MoneyInBank += 250; // earned in a level, not saved yet
    engine::SceneManager::LoadScene(1);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(Global().MoneyInBank, 250);
}

TEST_F(MainManagerTest, FocusLossSavesSilencesAndHidesTheGame) {
    StartManager();
    auto* blocker = engine::GameObject::Create("Blocker")->AddComponent<engine::Canvas>();
    // Starts disabled, so finding it enabled later proves that the focus loss switched it on.
    blocker->SetEnabled(false);
    MainManager::Instance()->blockerCanvas = blocker;
    auto* first = engine::GameObject::Create("Camera A")->AddComponent<engine::Camera>();
    auto* second = engine::GameObject::Create("Camera B")->AddComponent<engine::Camera>();
    Global().MoneyInBank = 320;

    engine::Application::NotifyFocus(false);
    Frames(1);
    EXPECT_EQ(engine::SaveGame::Load<int>("MoneyInBank"), 320);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), SO_MainManager::kSilentVolume);
    EXPECT_FLOAT_EQ(Mixer("SfxGameVolume"), SO_MainManager::kSilentVolume);
    // Only music and in-game effects go silent; the volume of interface sounds stays at its
    // setting.
    EXPECT_FLOAT_EQ(Mixer("SfxUiVolume"), Global().SOs.SfxUi->Value);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(blocker->enabled());

    // Changed while the focus is away. The stored 320 must remain after the focus returns, which
    // shows that only losing focus saves.
    Global().MoneyInBank = 400;
    engine::Application::NotifyFocus(true);
    Frames(1);
    EXPECT_EQ(engine::SaveGame::Load<int>("MoneyInBank"), 320);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), Global().SOs.Music->Value);
    EXPECT_FLOAT_EQ(Mixer("SfxGameVolume"), Global().SOs.SfxOther->Value);
    EXPECT_TRUE(first->enabled());
    EXPECT_TRUE(second->enabled());
    EXPECT_FALSE(blocker->enabled());
}

TEST_F(MainManagerTest, FocusLossLeavesOtherCamerasToTheLevelOrchestrator) {
    StartManager();
    auto* orchestratorGo = engine::GameObject::Create("Game Play Manager");
    auto* orchestrator = orchestratorGo->AddComponent<KorvelScripts::GamePlayManager>();
    orchestrator->SetEnabled(false); // only its camera switch is under test, not its level start
    auto* fps = engine::GameObject::Create("Fps Camera")->AddComponent<engine::Camera>();
    auto* ui = engine::GameObject::Create("Ui Camera")->AddComponent<engine::Camera>();
    // With a GamePlayManager present, only its FpsCamera is switched, so the interface camera
    // stays on. In the test before, without one, both scene cameras went off.
    orchestrator->FpsCamera = fps;

    engine::Application::NotifyFocus(false);
    // No frame runs in between, so the switch must happen within the notification itself.
    EXPECT_FALSE(fps->enabled());
    EXPECT_TRUE(ui->enabled());
    engine::Application::NotifyFocus(true);
    EXPECT_TRUE(fps->enabled());
}

TEST_F(MainManagerTest, PauseAndQuitSaveButUnpauseDoesNot) {
    StartManager();
    // The amounts tell the saves apart: pausing writes 10, the 20 stays unsaved through the
    // return, and quitting writes it.
    Global().MoneyInBank = 10;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(engine::SaveGame::Load<int>("MoneyInBank"), 10);
    Global().MoneyInBank = 20;
    engine::Application::NotifyPause(false);
    EXPECT_EQ(engine::SaveGame::Load<int>("MoneyInBank"), 10);
    engine::Application::NotifyQuit();
    EXPECT_EQ(engine::SaveGame::Load<int>("MoneyInBank"), 20);
    // After the quit notice no singleton is handed out any more.
    EXPECT_EQ(MainManager::Instance(), nullptr);
}

TEST_F(MainManagerTest, LoadingKeepsStoredValuesUnclampedUntilASetterRuns) {
    MarkInitialised();
    // All three stored numbers lie beyond their content: the set has 30 levels and the last sniper
    // is at position 4.
    engine::SaveGame::Save("ClubHunt_LevelslevelsPassed", 99);
    engine::SaveGame::Save("ClubHunt_LevelsselectedLevelIndex", 40);
    engine::SaveGame::Save("PrimaryWeaponId", 7);
    StartManager();
    SO_Levels& club = *Global().SOs.ClubHuntLevels;
    EXPECT_EQ(club.levelsPassed, 99);
    EXPECT_EQ(club.selectedLevelIndex, 40);
    EXPECT_EQ(club.SoLevel.get(), club.SoLevels.front().get())
        << "a load does not re-derive the current level";
    SO_Weapons& snipers = *Global().SoWeaponsCollection.Snipers;
    // Reads the field and not PrimaryWeaponId(), because the getter clamps and would hide the raw
    // 7.
    EXPECT_EQ(snipers.primaryWeaponId, 7);

    club.SetLevelsPassed(club.levelsPassed);
    EXPECT_EQ(club.levelsPassed, 30);
    // The getter brings 7 down to 4 and also writes the result back, which is why the field is
    // checked after it and not before.
    EXPECT_EQ(snipers.PrimaryWeaponId(), 4);
    EXPECT_EQ(snipers.primaryWeaponId, 4);
}

TEST_F(MainManagerTest, CorruptedSaveFileKeepsItsDefaultAndTheRestLoads) {
    StartManager();
    Global().MoneyInBank = 1200;
    Global().PlayerId = 7;
    Global().SoWeaponsCollection.Shotguns->SoWeapons[1]->Owned = true;
    Global().SOs.ClubHuntLevels->levelsPassed = 4;
    Global().FncSaveData();
    {
        // Cuts the record off in the middle of a key, as an interrupted write would, so the file
        // no longer parses.
        std::ofstream broken(engine::SaveGame::Store().FileFor("MoneyInBank"), std::ios::trunc);
        broken << "{\"kind\": \"int\", \"val";
    }

    Relaunch();
    MarkInitialised();
    // Emptied before the manager starts, so the single expected warning comes from this load.
    log_.Clear();
    StartManager();
    EXPECT_EQ(Global().MoneyInBank, 0);
    EXPECT_EQ(Global().PlayerId, 7);
    EXPECT_TRUE(Global().SoWeaponsCollection.Shotguns->SoWeapons[1]->Owned);
    EXPECT_EQ(Global().SOs.ClubHuntLevels->levelsPassed, 4);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "MoneyInBank"), 1);

    Global().MoneyInBank = 55;
    Global().FncSaveData();
    // The next save must replace the broken file. If it were still unreadable, the default of -1
    // would come back instead of 55.
    EXPECT_EQ(engine::SaveGame::Load<int>("MoneyInBank", -1), 55);
}

TEST_F(MainManagerTest, PrimaryWeaponOfTheSetInUseSurvivesARelaunch) {
    StartManager();
    SO_MainManager& global = Global();
    global.SoWeaponsCollection.Snipers->SetPrimaryWeaponId(1);
    global.SoWeaponsCollection.Shotguns->SetPrimaryWeaponId(3);
    // The set in use decides which weapon number is stored. With snipers selected the file holds
    // 1, and after the switch to shotguns the same file holds 3.
    global.SetSoWeapons(global.SoWeaponsCollection.Snipers.get());
    global.FncSaveData();
    EXPECT_EQ(engine::SaveGame::Load<int>("PrimaryWeaponId"), 1);

    global.SetSoWeapons(global.SoWeaponsCollection.Shotguns.get());
    global.FncSaveData();
    EXPECT_EQ(engine::SaveGame::Load<int>("PrimaryWeaponId"), 3);

    Relaunch();
    StartManager();
    // Every set loads the one stored number and clamps it to its own size when read.
    EXPECT_EQ(Global().SoWeaponsCollection.Shotguns->PrimaryWeaponId(), 3);
    // The snipers' own choice of 1 was replaced by the shotguns' 3. It stays 3 here because a
    // sniper exists at that position, so nothing is clamped.
    EXPECT_EQ(Global().SoWeaponsCollection.Snipers->PrimaryWeaponId(), 3);
}

TEST_F(MainManagerTest, ClearAllDataEmptiesTheStore) {
    StartManager();
    Global().ClearAllData();
    EXPECT_TRUE(engine::SaveGame::StoredKeys().empty());
}

TEST_F(MainManagerTest, EnableDisableGosSwitchesCanvasElseGroupElseObject) {
    auto* both = engine::GameObject::Create("Canvas and group");
    auto* canvas = both->AddComponent<engine::Canvas>();
    auto* sharedGroup = both->AddComponent<engine::CanvasGroup>();
    auto* groupOnly = engine::GameObject::Create("Group");
    auto* group = groupOnly->AddComponent<engine::CanvasGroup>();
    auto* plain = engine::GameObject::Create("Plain");

    // Includes a null object on purpose: such an entry is skipped and the ones after it are still
    // applied.
    MainManager::FncEnableDisableGos({{both, false}, {nullptr, true}, {groupOnly, false}, {plain, false}});
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FLOAT_EQ(sharedGroup->alpha(), 1.0f) << "an object with a canvas changes only the canvas";
    // A group is hidden by making it transparent and deaf to input, while its object stays active.
    // Code on that object is therefore not deactivated, unlike with the plain object.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(groupOnly->activeSelf());

    MainManager::FncEnableDisableGos({{groupOnly, true}, {plain, true}});
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(plain->activeSelf());
}

TEST_F(MainManagerTest, GetAllCamerasFillsAsFarAsTheListReaches) {
    auto* manager = engine::GameObject::Create("Main Manager")->AddComponent<MainManager>();
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::Camera>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::Camera>();
    b->SetEnabled(false);
    engine::GameObject::Create("C")->AddComponent<engine::Camera>();
    // The caller's list size is the limit. Three cameras meet two slots, so the third is left out
    // and the list does not grow. Disabled cameras take a slot too, with IsOn recording their
    // state.
    manager->sceneCameras.resize(2);
    manager->GetAllCameras();
    EXPECT_EQ(manager->sceneCameras[0].SceneCamera.get(), a);
    EXPECT_TRUE(manager->sceneCameras[0].IsOn);
    EXPECT_EQ(manager->sceneCameras[1].SceneCamera.get(), b);
    EXPECT_FALSE(manager->sceneCameras[1].IsOn);
}

} // namespace

namespace {

// Progress worth keeping, saved by a first run; then the preference file is damaged in some way.
class DamagedPreferencesTest : public MainManagerTest {
protected:
    std::filesystem::path Prefs() const { return dataFolder_.path() / "prefs.json"; }
    // The last good copy that preferences fall back on when the main file cannot be read.
    std::filesystem::path Copy() const { return dataFolder_.path() / "prefs.json.bak"; }

    void SaveProgress() {
        StartManager();
        // A second key beside FirstGameRun, so the tests can tell losing the whole file from
        // losing a single value.
        engine::PlayerPrefs::SetString("GameType", "multi");
        Global().MoneyInBank = 4321;
        Global().SOs.ClubHuntLevels->levelsPassed = 3;
        Global().SoWeaponsCollection.Snipers->SoWeapons.at(2)->Owned = true;
        Global().FncSaveData();
        // Shuts the engine down so that the files can be copied or damaged without it running.
        engine_.reset();
    }
    void ExpectProgress() {
        EXPECT_EQ(Global().MoneyInBank, 4321);
        EXPECT_EQ(Global().SOs.ClubHuntLevels->levelsPassed, 3);
        EXPECT_TRUE(Global().SoWeaponsCollection.Snipers->SoWeapons.at(2)->Owned);
        // The marker has to be 1 again even where the damage destroyed it; otherwise a later start
        // could take the install for a fresh one.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstGameRun"), 1);
    }
};

// Run with and without the preference file's last good copy (two test cases run in parallel).
class DamagedPreferenceFiles : public DamagedPreferencesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedPreferenceFiles, NoDamageToThePreferenceFileWipesTheSavedProgress) {
    const bool keepCopy = GetParam();
    auto write = [](std::string content) {
        // Captures the content by value, because the closure runs long after write has returned.
        // Removing whatever is at the path first means the result does not depend on what stood
        // there.
        return [content](const std::filesystem::path& file) {
            std::filesystem::remove_all(file);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        };
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool wholeFile; // the whole file is lost (else only the damaged key)
    };
    // The byte string passes its length of 10 explicitly, since it contains a zero byte that would
    // otherwise end it early. The oversized case is 3145728 spaces between braces, which is valid
    // JSON, so its size alone is the problem.
    const std::vector<Case> cases = {
        {"truncated", write(R"({"FirstGameRun": {"int": 1}, "Game)"), true},
        {"random bytes", write(std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\xde\xad", 10)), true},
        {"empty", write(""), true},
        {"not an object", write(R"("FirstGameRun")"), true},
        {"too large", write("{" + std::string(3u << 20, ' ') + "}"), true},
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             // The inner folder makes the directory non-empty, so a plain remove of the path fails
             // and cannot clear the way for a new file.
             std::filesystem::create_directories(file / "inner");
         },
         true},
        {"a named pipe",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             // Opening a pipe for reading normally blocks until someone writes, so a loader that
             // does not check the file type would hang at start.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         true},
        {"a number too large", write(R"({"FirstGameRun": {"int": 1e400}, "GameType": {"string": "multi"}})"),
         false},
        {"FirstGameRun of the wrong type",
         write(R"({"FirstGameRun": {"string": "yes"}, "GameType": {"string": "multi"}})"), false},
    };
    // The progress is saved once and put back before each case.
    SaveProgress();
    hunt::test::TempFolder saved;
    std::filesystem::copy(dataFolder_.path(), saved.path(), std::filesystem::copy_options::recursive);
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The order matters: the engine goes down first, the folder is restored, then the
            // damage is done and the copy removed if wanted. Only then does a new engine read the
            // files.
            engine_.reset();
            std::filesystem::remove_all(dataFolder_.path());
            std::filesystem::copy(saved.path(), dataFolder_.path(), std::filesystem::copy_options::recursive);
            c.damage(Prefs());
            if (!keepCopy) {
                std::filesystem::remove(Copy());
            }
            log_.Clear();
            Relaunch();
            StartManager();

            ExpectProgress();
            // The warning must name the file. More than one is allowed, since the copy or a single
            // key may add its own.
            EXPECT_GE(log_.Count(engine::LogLevel::Warning, Prefs().string()), 1);
            // GameType survives if a copy can supply it or if only FirstGameRun was damaged. With
            // the whole file lost and no copy there is nothing to restore it from.
            if (keepCopy || !c.wholeFile) {
                EXPECT_EQ(engine::PlayerPrefs::GetString("GameType"), "multi") << "an undamaged key kept";
            }
            // The next start finds its preferences again and starts quietly.
            if (!std::filesystem::is_directory(Prefs())) {
                // Skipped for the folder case when the path is still a directory. Elsewhere the
                // first start must have left a readable file, so this second one logs no warning.
                log_.Clear();
                Relaunch();
                StartManager();
                ExpectProgress();
                EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Prefs, DamagedPreferenceFiles, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The text becomes part of the test name, where GoogleTest accepts
                             // only letters, digits and underscores, and it must differ for each
                             // value.
                             return info.param ? std::string("WithItsLastGoodCopy")
                                               : std::string("WithoutACopy");
                         });

TEST_F(DamagedPreferencesTest, NamedPipesInPlaceOfTheFilesGiveDefaultsWithoutWaiting) {
    SaveProgress();
    // Every save file a pipe: each value takes its default, with a warning naming its file.
    std::vector<std::filesystem::path> files;
    // Collects the paths before changing anything, because whether a directory iterator sees
    // entries added or removed during the walk is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_.path() / "saves")) {
        files.push_back(entry.path());
    }
    ASSERT_GT(files.size(), 50u);
    for (const auto& file : files) {
        std::filesystem::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    log_.Clear();
    Relaunch();
    StartManager();
    EXPECT_EQ(Global().MoneyInBank, 0);
    EXPECT_EQ(Global().SOs.ClubHuntLevels->levelsPassed, 0);
    EXPECT_FALSE(Global().SoWeaponsCollection.Snipers->SoWeapons.at(2)->Owned);
    // The starter weapon is owned although its file cannot be read, so a player is never left
    // without a weapon.
    EXPECT_TRUE(Global().SoWeaponsCollection.Snipers->SoWeapons.at(0)->Owned);
    for (const char* id : {"MoneyInBank", "ClubHunt_LevelslevelsPassed", "SO_MainManager"}) {
        // Exactly one warning per file, so a value that cannot be read is not reported again later
        // in the same start.
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning, engine::SaveGame::Store().FileFor(id).string()), 1)
            << id;
    }

    // The preference file and its copy as pipes: the progress is kept.
    engine_.reset();
    // Removes the pipes of the first half. The next start is then a fresh install on which
    // progress can be saved anew.
    std::filesystem::remove_all(dataFolder_.path());
    std::filesystem::create_directories(dataFolder_.path());
    Relaunch();
    SaveProgress();
    // With both preference files unreadable, the save files are the only sign that this install is
    // not new.
    for (const auto& file : {Prefs(), Copy()}) {
        std::filesystem::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    Relaunch();
    StartManager();
    ExpectProgress();
}

TEST_F(DamagedPreferencesTest, ANewInstallStillResetsWhenOnlyThePreferencesExist) {
    // Something else (the consent form, say) may write a preference before the first reset.
    engine::PlayerPrefs::SetString("GameType", "single");
    // The counterpart to the damaged cases: a readable preference file without FirstGameRun and
    // without any saves must still lead to a full reset.
    StartManager();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstGameRun"), 1);
    EXPECT_EQ(engine::SaveGame::StoredKeys().size(), ExpectedIdentifiers().size());
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

} // namespace

namespace {

TEST_F(MainManagerTest, AFieldTooLargeToHoldDropsOnlyThatFieldOfTheGlobalRecord) {
    MarkInitialised();
    // Written by hand because 1e400 exceeds the largest double, about 1.8e308, and so could not
    // come from a normal save. The other three fields of the record are valid.
    std::ofstream(engine::SaveGame::Store().FileFor("SO_MainManager"))
        << R"({"kind": "record", "value": {"PlayerId": 1e400, "LevelId": 4, "MoneyInBank": 77, "IsAppRated": true}})";
    StartManager();
    // Checks SavedData, the loaded record itself, because values such as MoneyInBank are also
    // stored under an identifier of their own.
    EXPECT_EQ(Global().SavedData.PlayerId, 0);
    EXPECT_EQ(Global().SavedData.LevelId, 4);
    EXPECT_EQ(Global().SavedData.MoneyInBank, 77);
    EXPECT_TRUE(Global().SavedData.IsAppRated);
    // The warning gives the field after the file name, which separates one dropped field from a
    // file that is lost as a whole.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "SO_MainManager.json.PlayerId"), 1);
}

} // namespace
