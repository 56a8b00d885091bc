/*
 * Checks how a classic mission ends, pauses and sets its sound, without playing one through. Each
 * test loads a mission with the fixture, then forces the moment it needs by writing a static
 * counter or saved value, moving an animal or calling the flow object directly. Results are read
 * from the panels, the saved progress and the time scale, which is 0 while the game is stopped.
 */
#include "ai/AnimalMovement.h"
#include "classic/GameManagerScript.h"
#include "classic/LevelManager.h"
#include "classic/SceneFadeInOut.h"
#include "classic/TextTyper.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "tests/e2e/ClassicHuntFixture.h"

namespace hunt::test {
namespace {

using engine::PlayerPrefs;

class ClassicEndTest : public ClassicHuntFixture {};

TEST_F(ClassicEndTest, ACountThatSkipsZeroCompletesThroughTheFallbackAfterTheFade) {
    StartMission(1);
    ASSERT_TRUE(StartHunt());
    // Goes straight to -1, so the count is never seen at exactly zero and completion has to come
    // by the slower route.
    LevelManager::deers = -1;
    // Just under three seconds the panel must still be hidden; it then has three more to appear.
    Seconds(2.9f);
    EXPECT_FALSE(Flow().levelCompletePanel->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return Flow().levelCompletePanel->activeSelf(); }, 3.0f));
    EXPECT_GE(Flow().fader->Alpha(), 0.7f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ClassicEndTest, CompletionPaysEveryTimeButMovesProgressOnlyFromTheFrontier) {
    struct Case {
        int mission;
        int completedBefore;
        int completedAfter;
    };
    // Replaying mission 2 with progress at 5 leaves it at 5, mission 5 at the frontier moves it to
    // 6, and mission 20 stays at 20 because it is the last.
    for (const Case& c : {Case{20, 20, 20}, Case{2, 5, 5}, Case{5, 5, 6}}) {
        SCOPED_TRACE(c.mission);
        PlayerPrefs::SetInt("DeerLevelCompleted", c.completedBefore);
        // Set back for each case, so every completion must give 100 + 500 = 600, replays included.
        PlayerPrefs::SetInt("Coins", 100);
        StartMission(c.mission);
        Flow().LevelComplete();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 600);
        EXPECT_EQ(PlayerPrefs::GetInt("DeerLevelCompleted", 1), c.completedAfter);
        // Restores normal speed before the next case loads its mission in the same engine.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(ClassicEndTest, TheBackKeyPausesOnlyOnceTheHuntHasStarted) {
    StartMission(2);
    Frames(5);
    // This press comes while the briefing is still up and must change nothing; the one after
    // StartHunt() must pause.
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Flow().PauseMenuPanel->activeSelf());
    ASSERT_TRUE(StartHunt());
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Flow().PauseMenuPanel->activeSelf());
    EXPECT_FALSE(Flow().fire1->activeSelf());
    Flow().Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Flow().PauseMenuPanel->activeSelf());
}

TEST_F(ClassicEndTest, TheFirstPressOfTheMusicToggleMutes) {
    // With a saved 0 the sound is off already, so the first press leaves it at 0 and the second
    // brings it to 1. A toggle that merely inverted the current volume would fail that case.
    for (int volume : {0, 1}) {
        SCOPED_TRACE(volume);
        PlayerPrefs::SetInt("Volume", volume);
        StartMission(1);
        EXPECT_EQ(engine::AudioListener::volume(), static_cast<float>(volume));
        Flow().MusicToggle();
        EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
        Flow().MusicToggle();
        EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    }
}

TEST_F(ClassicEndTest, APredatorReachingThePreyEndsTheMission) {
    StartMission(7);
    ASSERT_TRUE(StartHunt());
    engine::GameObject* prey = engine::GameObject::FindWithTag("prey");
    ASSERT_NE(prey, nullptr);
    std::vector<engine::GameObject*> lions = Targets();
    ASSERT_FALSE(lions.empty());
    EXPECT_TRUE(lions.front()->GetComponent<AnimalMovement>()->prey);
    // Puts the lion 2.5 units from the prey, so the attack comes within the time limit without a
    // long chase.
    lions.front()->transform()->SetPosition(prey->transform()->position() +
                                            engine::Vector3{0.0f, 0.0f, 2.5f});
    ASSERT_TRUE(RunUntil([this] { return Flow().gameOverPanel->activeSelf(); }, 4.0f));
    // Tells this ending apart from a game over with another cause, such as the timer.
    EXPECT_TRUE(Flow().preyDeath);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

} // namespace
} // namespace hunt::test
