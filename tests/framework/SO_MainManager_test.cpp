/*
 * Tests the global manager asset: its single instance, the registry of immortal objects, reward
 * and scene lookup, pausing, and its saved record. Rewards and scenes are found by following the
 * selected level set to its selected level. The pause tests compare mixer parameters with the
 * volumes held by the settings assets, so those volumes have to be applied to the mixer first.
 * Pausing through the manager and pausing through its sounds asset reach different parameters, and
 * both paths are compared.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "framework/Immortal.h"
#include "framework/SO_Float.h"
#include "framework/SO_Int.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scene.h"
#include "framework/SO_Sounds.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using KorvelScripts::SO_MainManager;

class SO_MainManagerTest : public hunt::test::FrameworkFixture {
protected:
    SO_MainManager& Global() { return *SO_MainManager::Instance(); }

    // The odd starting number matches no expected volume, so a lookup that writes nothing also
    // fails the caller's comparison. EXPECT is used because GoogleTest's ASSERT macros can't be
    // used in a function that returns a value.
    float Mixer(const char* parameter) {
        float value = 12345.0f;
        EXPECT_TRUE(Global().MainAudioMixer->GetFloat(parameter, value)) << parameter;
        return value;
    }

    // Gives the mixer the settings' volumes, as a load does.
    void ApplySettings() {
        SO_MainManager& g = Global();
        g.MainAudioMixer->SetFloat(SO_MainManager::kMusicVolume, g.SOs.Music->Value);
        g.MainAudioMixer->SetFloat(SO_MainManager::kSfxGameVolume, g.SOs.SfxOther->Value);
    }
};

TEST_F(SO_MainManagerTest, InstanceLoadsTheAssetOnce) {
    SO_MainManager* first = SO_MainManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SO_MainManager::Instance(), first);
    EXPECT_EQ(engine::Resources::Load<SO_MainManager>("SO_MainManager"), first);
    EXPECT_EQ(first->key, "SO_MainManager");
}

TEST_F(SO_MainManagerTest, EnablingTheAssetEmptiesTheImmortalRegistry) {
    SO_MainManager& g = Global();
    auto* keeper = engine::GameObject::Create("Music")->AddComponent<KorvelScripts::Immortal>();
    keeper->SingletonId = "Music";
    // The identifier is set after the component is added, and the registry is read only once
    // frames have run, giving the component time to register.
    Frames(2);
    ASSERT_EQ(g.Immortals.size(), 1u);

    g.OnEnable(); // what loading the asset does at each launch
    EXPECT_TRUE(g.Immortals.empty());
    // Held through a Ref so that the check after the frames can ask whether the object still
    // exists.
    engine::Ref<engine::GameObject> copy = engine::GameObject::Create("Music again");
    copy->AddComponent<KorvelScripts::Immortal>()->SingletonId = "Music";
    Frames(2);
    EXPECT_TRUE(copy) << "with the registry empty the identifier is free again";
    // The first keeper does not register again after the clearing, so the copy is the only entry.
    EXPECT_EQ(g.Immortals.size(), 1u);
}

TEST_F(SO_MainManagerTest, DefaultFlagsTakeTheGlobalPassRewardAndTheLevelsAnimalReward) {
    SO_MainManager& g = Global();
    // The first half depends on these asset flags: the pass reward comes from the global value and
    // the animal reward from the level. Swapping both flags further down makes each getter use its
    // other source.
    ASSERT_TRUE(g.UseDefaultLevelPassReward);
    ASSERT_FALSE(g.UseDefaultSingleAnimalHuntReward);
    g.SelectedSoLevels->SetSelectedLevelIndex(4);
    int levelReward = g.SelectedSoLevels->SoLevels[4]->Reward;
    EXPECT_EQ(g.GetLevelPassRewardValue(), g.DefaultLevelPassReward->Value);
    EXPECT_EQ(g.GetSingleAnimalHuntRewardValue(), levelReward);

    g.UseDefaultLevelPassReward = false;
    g.UseDefaultSingleAnimalHuntReward = true;
    EXPECT_EQ(g.GetLevelPassRewardValue(), levelReward);
    EXPECT_EQ(g.GetSingleAnimalHuntRewardValue(), g.DefaultSingleAnimalHuntReward->Value);
}

TEST_F(SO_MainManagerTest, SelectedLevelLeadsToItsMapScene) {
    SO_MainManager& g = Global();
    g.SelectedSoLevels->SetSelectedLevelIndex(0);
    EXPECT_EQ(g.SelectedSoLevel(), g.SelectedSoLevels->SoLevels[0].get());
    // The level leads to a scene asset, which supplies the build index, while SceneToLoad gives
    // the scene by name.
    EXPECT_EQ(g.SelectedSoScene()->BuildIndex, 3);
    EXPECT_EQ(g.SceneToLoad(), "Gameplay_Day");
}

TEST_F(SO_MainManagerTest, PauseSilencesMusicAndGameEffectsAndResumeGivesThemBack) {
    ApplySettings();
    Global().PauseGame(true);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), SO_MainManager::kSilentVolume);
    EXPECT_FLOAT_EQ(Mixer("SfxGameVolume"), SO_MainManager::kSilentVolume);
    Global().PauseGame(false);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), Global().SOs.Music->Value);
    EXPECT_FLOAT_EQ(Mixer("SfxGameVolume"), Global().SOs.SfxOther->Value);
}

TEST_F(SO_MainManagerTest, PauseWithoutAudioPauseOnlySwitchesTheSnapshot) {
    // With audio pause off, the pause leaves MusicVolume alone, so the value expected below is the
    // one applied here.
    ApplySettings();
    Global().PauseAudioOnGamePause = false;
    Global().PauseGame(true);
    // The snapshot's effect is read after some time has run, both here and after resuming.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), Global().SOs.Music->Value);
    // The pause snapshot turns the master down.
    auto master = Global().MainAudioMixer->FindMatchingGroups("Master");
    // Has to stop the test when no group is found, since front() on an empty list is undefined.
    ASSERT_FALSE(master.empty());
    EXPECT_FLOAT_EQ(master.front()->volume(), -6.0f);
    Global().PauseGame(false);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(master.front()->volume(), 0.0f);
}

TEST_F(SO_MainManagerTest, ResumeGameRestoresTimeButNotTheVolumes) {
    ApplySettings();
    Global().PauseGame(true);
    // Time is stopped by hand, so the check of ResumeGame doesn't depend on PauseGame changing the
    // time scale.
    engine::Time::SetTimeScale(0.0f);
    Global().ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // ResumeGame leaves the music silent; bringing the volumes back takes PauseGame(false).
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), SO_MainManager::kSilentVolume);
}

TEST_F(SO_MainManagerTest, SoundsPauseSilencesTheMusicOnly) {
    ApplySettings();
    Global().SOs.Sounds->PauseGame(true);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), SO_MainManager::kSilentVolume);
    // Game effects keep their volume here, whereas the manager's own pause silences them too.
    EXPECT_FLOAT_EQ(Mixer("SfxGameVolume"), Global().SOs.SfxOther->Value);
    Global().SOs.Sounds->PauseGame(false);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), Global().SOs.Music->Value);
}

TEST_F(SO_MainManagerTest, FirstTimeUntilAGameIsCounted) {
    SO_MainManager& g = Global();
    EXPECT_TRUE(g.IsFirstTime());
    g.IncrementGamePlayCount();
    EXPECT_FALSE(g.IsFirstTime());
    EXPECT_EQ(g.GamePlayCount(), 1);
}

TEST_F(SO_MainManagerTest, SavedRecordRoundTripsWithItsFieldNames) {
    SO_MainManager& g = Global();
    g.SavedData.IsAppRated = true;
    g.FncSaveData();
    // Emptying the record in memory first means that a true flag afterwards can only come from the
    // store.
    g.SavedData = {};
    g.FncLoadData();
    EXPECT_TRUE(g.SavedData.IsAppRated);
}

} // namespace
