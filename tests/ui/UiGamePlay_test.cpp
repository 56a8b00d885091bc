/*
 * Opens the result scene as a passed or failed mission and checks what the player sees there and
 * where its buttons lead. A test selects a set and a mission index, opens the scene, then lets
 * time run or calls the HUD's handlers. Selection, money and weapons live in shared main manager
 * state, which the handlers act on and the expectations read back. The parameterised suite reuses
 * the same fixture for the move from one mission set to the next.
 */
#include "tests/ui/UiSceneTest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "services/AdsManager.h"
#include "ui/UiGamePlay.h"
#include "ui/UiResultStars.h"
#include "ui/UiScoreEntity.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using namespace KorvelScripts;

class ResultScene : public UiSceneTest {
protected:
    std::string Value(const engine::Ref<UiScoreEntity>& row) const { return row->txtValue->text(); }
    // Counts the holders that are switched on, not the star objects inside them, which
    // ActivateStar handles separately.
    int StarsShown() const {
        int shown = 0;
        for (const auto& holder : Hud().clsScripts.UiResultStars->StarHolders) {
            shown += holder->activeSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ResultScene, APassShowsItsRowsAndThreeStarsAndOffersTheNextMissionFiveRealSecondsLater) {
    Select("ClubHunt_Levels", 0);
    // A reward of 100 and 3 animals at 100 each: 100 + 3 * 100 gives the grand total of 400
    // checked below.
    OpenResultScene(true, 100, 3, 100);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "UILevelComplete");
    EXPECT_FALSE(Hud().uiButtons.NextlevelBtn->activeSelf());
    Seconds(2.0f);
    EXPECT_TRUE(Hud().uiCanvases.LevelPass->enabled());
    EXPECT_TRUE(Hud().uiCanvases.Level_Complete_Panel->gameObject()->activeSelf());
    EXPECT_FALSE(Hud().uiCanvases.LevelFail->enabled());
    EXPECT_EQ(Value(Hud().clsResultScores.LevelReward), "100");
    EXPECT_EQ(Value(Hud().clsResultScores.AnimalsHunted), "3 x 100");
    EXPECT_EQ(Value(Hud().clsResultScores.GrandTotal), "400");
    EXPECT_EQ(Hud().clsResultScores.LevelReward->txtLabel->text(), Hud().clsResultScores.LevelReward->label);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(Hud().grandTotal, 400);
    EXPECT_FALSE(Hud().uiButtons.NextlevelBtn->activeSelf());
    // Real time: a stopped game clock does not hold the button back.
    engine::Time::SetTimeScale(0.0f);
    // The rows came 0.2 s after the scene opened; the button 5 s after them.
    Seconds(2.9f);
    // 2.0 s before the clock stopped plus 2.9 s is 4.9 s, short of the 5.2 s at which the button
    // is due; the next half second makes it 5.4 s.
    EXPECT_FALSE(Hud().uiButtons.NextlevelBtn->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(Hud().uiButtons.NextlevelBtn->activeSelf());
}

TEST_F(ResultScene, AFailShowsTheFailPanelOnly) {
    Select("ClubHunt_Levels", 0);
    OpenResultScene(false);
    Seconds(0.5f);
    EXPECT_TRUE(Hud().uiCanvases.LevelFail->enabled());
    EXPECT_TRUE(Hud().uiCanvases.Level_Fail_Panel->gameObject()->activeSelf());
    EXPECT_FALSE(Hud().uiCanvases.LevelPass->enabled());
    EXPECT_EQ(StarsShown(), 0);
}

TEST_F(ResultScene, EachCompletedDoubleRewardVideoPaysTheTotalOnceAndRollsTheTotalToTwice) {
    Select("ClubHunt_Levels", 0);
    // A starting bank unlike the total keeps the sums apart: 1000 + 400 = 1400 after one video,
    // 1800 after two.
    State().MoneyInBank = 1000;
    OpenResultScene(true, 100, 3, 100);
    Seconds(2.0f);
    ASSERT_FALSE(GamePlayManager::instance) << "the gameplay scene's orchestrator is gone here";
    Click("BtnDoubleReward");
    EXPECT_EQ(State().MoneyInBank, 1000) << "no reward before the video is watched";
    ASSERT_TRUE(Ads().RewardVideoCompletedAction);
    // The video is watched to its end.
    Ads().RewardVideoCompletedAction.Invoke();
    EXPECT_EQ(State().MoneyInBank, 1400);
    EXPECT_EQ(engine::Analytics::Count("Complete_2x_Reward"), 1);
    Seconds(2.0f);
    // The row shows 2 * 400 = 800 although the bank grew by 400, so the displayed total must not
    // be taken as the amount to pay.
    EXPECT_EQ(Value(Hud().clsResultScores.GrandTotal), "800");
    EXPECT_FALSE(Ads().RewardVideoCompletedAction.Invoke()) << "one video, one payment";
    // The first video's screen covers the panel until it is closed: the second press goes to the
    // button itself.
    Hud().uiButtons.BtnDoubleReward->onClick().Invoke();
    Frames(2);
    ASSERT_TRUE(Ads().RewardVideoCompletedAction.Invoke());
    EXPECT_EQ(State().MoneyInBank, 1800) << "a second video pays once more";
}

// One table row: the state before Next is pressed, then the selection and weapons expected after
// it. The index counts from 0 while passed is a count, so index 29 with 30 passed means the
// thirtieth mission has just been won.
struct Crossing {
    std::string set;
    int index;
    int passed;
    std::string nextSet;
    int nextIndex;
    std::string weapons;
};

class NextMission : public ResultScene, public ::testing::WithParamInterface<Crossing> {};

TEST_P(NextMission, GoesOnInTheSetOrCrossesIntoTheNextAtItsEnd) {
    const Crossing& c = GetParam();
    State().SOs.Weapons = State().SoWeaponsCollection.Snipers;
    SetNamed("Adventure_Levels").SetLevelsPassed(0);
    SetNamed("Adventure_Levels").SetSelectedLevelIndex(0);
    // Club Hunt is left at index 3 with 4 passed, so arriving there from ProHunt must select index
    // 4 instead of starting over.
    SetNamed("ClubHunt_Levels").SetLevelsPassed(4);
    SetNamed("ClubHunt_Levels").SetSelectedLevelIndex(3);
    // The row's own count is written after these defaults, because a row may start in one of those
    // two sets and its value has to win.
    SetNamed(c.set).SetLevelsPassed(c.passed);
    Select(c.set, c.index);
    OpenResultScene(true);
    Hud().NextLevelBtn();
    EXPECT_EQ(State().SelectedSoLevels->Name, c.nextSet);
    EXPECT_EQ(State().SelectedSoLevels->selectedLevelIndex, c.nextIndex);
    EXPECT_EQ(State().SOs.Weapons->name(), c.weapons);
    if (c.nextSet != c.set) {
        EXPECT_EQ(SetNamed(c.set).selectedLevelIndex, 0) << "the finished set starts over";
    }
}

// Club Hunt at index 29 is at its end, so Next selects Adventure at 0 and swaps snipers for
// shotguns. At index 4 with 5 passed the set has missions left, so only the index moves, to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, NextMission,
    ::testing::Values(Crossing{"ClubHunt_Levels", 29, 30, "Adventure_Levels", 0, "SO_Weapons_Shotguns"},
                      Crossing{"Adventure_Levels", 19, 20, "DinoHunt_Levels", 0, "SO_Weapons_Snipers"},
                      Crossing{"DinoHunt_Levels", 24, 25, "BirdHunt_Levels", 0, "SO_Weapons_Shotguns"},
                      Crossing{"BirdHunt_Levels", 19, 20, "ProHunt_Levels", 0, "SO_Weapons_Snipers"},
                      // Club Hunt continues after its own stored mission.
                      Crossing{"ProHunt_Levels", 19, 20, "ClubHunt_Levels", 4, "SO_Weapons_Snipers"},
                      // A set that stays selected goes on with its second mission.
                      Crossing{"MachineGun_Levels", 19, 20, "MachineGun_Levels", 1, "SO_Weapons_Snipers"},
                      Crossing{"Christmas_Levels", 19, 20, "Christmas_Levels", 1, "SO_Weapons_Snipers"},
                      Crossing{"ClubHunt_Levels", 4, 5, "ClubHunt_Levels", 5, "SO_Weapons_Snipers"},
                      // Nothing passed yet: the same mission again.
                      Crossing{"Adventure_Levels", 1, 0, "Adventure_Levels", 1, "SO_Weapons_Snipers"},
                      // The last mission of a set outside the table: home, the set stays.
                      Crossing{"ProHunt_Bear_Levels", 4, 5, "ProHunt_Bear_Levels", 4, "SO_Weapons_Snipers"}));

TEST_F(ResultScene, NextLoadsTheSelectedMissionsGameplayScene) {
    // Ten passed missions let Next move from index 9 to 10; with none passed it would offer the
    // same mission again.
    SetNamed("ClubHunt_Levels").SetLevelsPassed(10);
    Select("ClubHunt_Levels", 9);
    OpenResultScene(true);
    Hud().NextLevelBtn();
    Frames(3);
    EXPECT_EQ(State().SelectedSoLevels->selectedLevelIndex, 10);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay_Night") << "mission 11 is a night map";
}

TEST_F(ResultScene, RestartReloadsTheSceneTheLevelWasPlayedIn) {
    Select("ClubHunt_Levels", 0);
    OpenResultScene(false);
    // Written after the result scene is open, so nothing done while opening it can replace the
    // index that restart has to load.
    State().TempData.GameplaySceneIndex = 4;
    Hud().RestartLevelBtn();
    EXPECT_TRUE(Hud().uiCanvases.Loading->enabled());
    Frames(10);
    ASSERT_FALSE(loaded_.empty());
    EXPECT_EQ(loaded_.back(), 4);
}

TEST_F(ResultScene, HomeOpensTheMainMenu) {
    ASSERT_EQ(engine::SceneManager::GetBuildIndexByName("MainMenu"), 1);
    Select("ClubHunt_Levels", 0);
    OpenResultScene(false);
    // Drops whatever was recorded while the result scene opened, so that front() is the first load
    // caused by Home.
    loaded_.clear();
    Hud().MainMenuBtn();
    EXPECT_TRUE(Hud().uiCanvases.Loading->enabled());
    Frames(10);
    ASSERT_FALSE(loaded_.empty());
    EXPECT_EQ(loaded_.front(), 1);
}

TEST_F(ResultScene, TheRatingPromptAsksAtItsMissionsUntilTheGameIsRated) {
    State().SavedData.IsAppRated = false;
    Select("ClubHunt_Levels", 5);
    OpenResultScene(true);
    Hud().ShowRateUsPnl();
    EXPECT_FALSE(Hud().uiCanvases.RateUs->enabled()) << "mission index 5 does not ask";
    // Only the selection changes while the scene stays open, so the prompt has to read the mission
    // index at the moment of the call.
    Select("ClubHunt_Levels", 4);
    Hud().ShowRateUsPnl();
    ASSERT_TRUE(Hud().uiCanvases.RateUs->enabled());
    Hud().RateUsBtn();
    EXPECT_FALSE(Hud().uiCanvases.RateUs->enabled());
    EXPECT_TRUE(State().SavedData.IsAppRated);
    ASSERT_FALSE(engine::Application::openedUrls().empty());
    EXPECT_NE(engine::Application::openedUrls().back().find("http"), std::string::npos);
    Hud().ShowRateUsPnl();
    EXPECT_FALSE(Hud().uiCanvases.RateUs->enabled()) << "rated: never again";
}

TEST_F(ResultScene, StarsAreClampedToTheMaximum) {
    Select("ClubHunt_Levels", 0);
    OpenResultScene(false);
    UiResultStars& stars = *Hud().clsScripts.UiResultStars;
    // The counts rise and fall on one object: after 3 stars, -1 must switch the holders off again,
    // and 2 must light exactly two.
    for (auto [given, shown] : {std::pair{5, 3}, {-1, 0}, {2, 2}, {0, 0}}) {
        stars.StarsReceived(given);
        EXPECT_EQ(StarsShown(), shown) << given;
        EXPECT_EQ(stars.starsCollected, shown);
    }
    // With two stars earned, indexes 0 and 1 may light and 2 may not. Both stars tested are
    // switched off by hand first, so the result comes from ActivateStar.
    stars.StarsReceived(2);
    stars.stars.at(2)->SetActive(false);
    stars.ActivateStar(2);
    EXPECT_FALSE(stars.stars.at(2)->activeSelf()) << "a star not earned stays off";
    stars.stars.at(1)->SetActive(false);
    stars.ActivateStar(1);
    EXPECT_TRUE(stars.stars.at(1)->activeSelf());
}

} // namespace
} // namespace hunt::test
