/*
 * Plays all twenty classic missions against the table that describes them, then tries the ways to
 * lose and the return to the menu. The parameterised test checks the set-up before the hunt
 * starts, lets the fixture's hunter shoot every target, and compares coins and progress with the
 * values saved beforehand. The remaining tests change one thing in a running mission, such as the
 * time left or the animal shot, and wait for the panel that must follow.
 */
#include "classic/GameManagerScript.h"
#include "classic/LevelManager.h"
#include "classic/TextTyper.h"
#include "classic/Timer.h"
#include "content/scenes/classic/ClassicMissions.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "tests/e2e/ClassicHuntFixture.h"

namespace {

using hunt::content::scenes::ClassicMissions;

// The parameter is the mission number, so each mission is a test of its own that can fail or be
// run alone.
class ClassicMissionTest : public hunt::test::ClassicHuntFixture,
                           public ::testing::WithParamInterface<int> {};

// Every mission sets up its row, and the scripted hunter passes it with the rig alone.
TEST_P(ClassicMissionTest, SetsUpItsRowAndIsPassedByTheHunter) {
    const int number = GetParam();
    const ClassicMissions::Row& row = ClassicMissions::Rows().at(static_cast<std::size_t>(number - 1));
    // Puts the mission at the frontier, where passing it moves progress on; with a lower mission
    // the count would stay put.
    engine::PlayerPrefs::SetInt("DeerLevelCompleted", number);
    StartMission(number);
    ASSERT_TRUE(LevelManager::instance);
    // These counters are static and outlive a scene, so they are checked right after the load to
    // show that this mission set them afresh.
    EXPECT_EQ(LevelManager::deers, row.mission.targets);
    EXPECT_EQ(LevelManager::totalDeers, row.mission.targets);
    EXPECT_EQ(Missions().animalType, row.mission.species);
    EXPECT_EQ(Missions().hasTimer, row.mission.timer);
    if (row.mission.timer) {
        EXPECT_FLOAT_EQ(classic::Timer::timeLeft, row.timeLimit);
    }
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.0167f);
    ASSERT_TRUE(StartHunt());
    // Equal to the whole briefing, so the start button must not have shown before the text was
    // fully typed.
    EXPECT_EQ(Briefing().textComp->text(), row.mission.briefing);
    EXPECT_TRUE(KorvelScripts::SO_MainManager::Instance()->TempData.IsLevelPlaying);
    EXPECT_EQ(Targets().size(), static_cast<std::size_t>(row.mission.targets));

    int coins = engine::PlayerPrefs::GetInt("Coins", 0);
    ASSERT_TRUE(HuntAll()) << Targets().size() << " targets left";
    EXPECT_TRUE(RunUntil([this] { return Flow().levelCompletePanel->activeSelf(); }, 5.0f));
    EXPECT_FALSE(Flow().gameOverPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", 0), coins + 500);
    // Mission 19 moves progress to 20, and mission 20 leaves it there, as no mission follows.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DeerLevelCompleted", 1), number < 20 ? number + 1 : 20);
    EXPECT_EQ(Flow().RateusPanel->activeSelf(), row.mission.rateUs);
    EXPECT_FALSE(KorvelScripts::SO_MainManager::Instance()->TempData.IsLevelPlaying);
}

// The end of Range is excluded, so this makes missions 1 to 20.
INSTANTIATE_TEST_SUITE_P(EveryMission, ClassicMissionTest, ::testing::Range(1, 21));

class ClassicHuntTest : public hunt::test::ClassicHuntFixture {};

TEST_F(ClassicHuntTest, RunningOutOfTimeIsAGameOver) {
    StartMission(3);
    ASSERT_TRUE(StartHunt());
    // Cuts the countdown short after the start, so the test waits about 1.5 seconds instead of the
    // mission's full limit.
    classic::Timer::timeLeft = 1.5f;
    EXPECT_TRUE(RunUntil([this] { return Flow().gameOverPanel->activeSelf(); }, 3.0f));
    EXPECT_TRUE(classic::Timer::timeOver);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(KorvelScripts::SO_MainManager::Instance()->TempData.IsLevelPlaying);
}

TEST_F(ClassicHuntTest, ShootingThePreyFailsTheMission) {
    StartMission(7);
    ASSERT_TRUE(StartHunt());
    engine::GameObject* prey = engine::GameObject::FindWithTag("prey");
    ASSERT_NE(prey, nullptr);
    AimAt(AimPoint(*prey));
    Fire();
    // The level has to stop first; the panel then gets one more second to show.
    EXPECT_TRUE(
        RunUntil([] { return !KorvelScripts::SO_MainManager::Instance()->TempData.IsLevelPlaying; }, 4.0f));
    EXPECT_TRUE(KorvelScripts::GamePlayManager::instance->isLevelEnded);
    EXPECT_TRUE(RunUntil([this] { return Flow().gameOverPanel->activeSelf(); }, 1.0f));
    // The count still stands at its starting value, so shooting the prey neither helps to complete
    // the mission nor hides the failure.
    EXPECT_EQ(LevelManager::deers, 2); // the prey is no target
}

TEST_F(ClassicHuntTest, HomeAfterAMissionGivesTheGameItsSoundBack) {
    // Home() leads to build index 1. A bare menu scene is registered there if the engine has none
    // yet, so the load has somewhere to go.
    if (engine().scenes().FindBuild(1) == nullptr) {
        engine::SceneManager::RegisterBuildScene(1, "MainMenu", [] { engine::GameObject::Create("Menu"); });
    }
    // Saved before the mission loads, which then starts silent. After Home() the volume must be 1
    // although the saved value was 0.
    engine::PlayerPrefs::SetInt("Volume", 0);
    StartMission(1);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    ASSERT_TRUE(StartHunt());
    ASSERT_TRUE(HuntAll());
    ASSERT_TRUE(RunUntil([this] { return Flow().levelCompletePanel->activeSelf(); }, 5.0f));
    Flow().Home();
    // Gives the scene change a few frames to finish before the active scene is read.
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

} // namespace
