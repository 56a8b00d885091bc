/*
 * Opens the real main menu scene and drives its handlers as the buttons would. Tests that need the
 * menu call Open first, which loads the scene, lets it start and keeps a pointer to the menu
 * component. Results are read from the coin label, the main manager, the stored preferences and
 * the engine's record of opened links. The coin cheat test relaunches the game for each build
 * kind.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/DailyRewards.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_URL.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/UiMainMenu.h"

#include <climits>
#include <string>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

// The game's main menu scene, opened on a fresh data folder.
class MainMenuTest : public hunt::test::FrameworkFixture {
protected:
    // The debug flag is global to the engine, so the value saved at construction is put back
    // before another test runs.
    ~MainMenuTest() override { engine::Log::SetDebugBuild(debugBuild_); }
    // Returns void because the ASSERT macros leave the enclosing function with a plain return.
    void Open() {
        engine::SceneManager::LoadScene(1);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
        menu_ = engine::FindObjectOfType<UiMainMenu>();
        ASSERT_NE(menu_, nullptr);
    }
    // Returns the first object with that name, or null, which the cheat test uses to show that a
    // button does not exist.
    static GameObject* Find(const std::string& name) {
        for (GameObject* go : GameObject::All()) {
            if (go->name() == name) {
                return go;
            }
        }
        return nullptr;
    }
    SO_MainManager& State() { return *SO_MainManager::Instance(); }
    std::string Coins() const { return menu_->txtMoneyInBank->text(); }

    UiMainMenu* menu_ = nullptr;
    bool debugBuild_ = engine::Log::isDebugBuild();
};

TEST_F(MainMenuTest, EnteringThePausedGameRunsItAtNormalSpeed) {
    // Stopped before the menu opens, so the speed of 1 afterwards must come from entering the
    // menu.
    engine::Time::SetTimeScale(0.0f);
    Open();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Coins(), "0");
}

TEST_F(MainMenuTest, TheDailyPrizeIsPaidIntoTheCoinsAndShown) {
    Open();
    // 250 plus the day 1 prize of 100 gives the 350 expected in both label and bank.
    State().MoneyInBank = 250;
    engine::DailyRewards* rewards = engine::DailyRewards::Instance();
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(rewards->window->enabled()) << "a fresh install is offered day 1";
    ASSERT_EQ(rewards->GetReward(1).reward, 100);
    ASSERT_TRUE(rewards->ClaimPrize());
    EXPECT_EQ(Coins(), "350");
    EXPECT_EQ(State().MoneyInBank, 350);
    // Once the menu is gone it no longer hears the prize event.
    menu_->SetEnabled(false);
    menu_->OnClaimPrizeDailyRewards(0);
    EXPECT_EQ(rewards->onClaimPrize().listenerCount(), 0);
}

TEST_F(MainMenuTest, TheGameTypeButtonsStoreSingleOrMulti) {
    Open();
    EXPECT_FALSE(UiMainMenu::IsMultiplayer()) << "missing means single";
    menu_->OnUserClickSelectGameType("multi");
    EXPECT_EQ(engine::PlayerPrefs::GetString("GameType"), "multi");
    EXPECT_TRUE(UiMainMenu::IsMultiplayer());
    menu_->OnUserClickSelectGameType("single");
    EXPECT_FALSE(UiMainMenu::IsMultiplayer());
}

TEST_F(MainMenuTest, TheLeaderboardCanvasOpensAndCloses) {
    Open();
    GameObject* board = Find("Leaderboard");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->GetComponent<engine::Canvas>()->enabled());
    menu_->OnUserClickOpenLeaderboard(board);
    EXPECT_TRUE(board->GetComponent<engine::Canvas>()->enabled());
    menu_->OnUserClickCloseLeaderboard(board);
    EXPECT_FALSE(board->GetComponent<engine::Canvas>()->enabled());
}

TEST_F(MainMenuTest, LinksOpenTheirPagesAndQuitQuits) {
    Open();
    menu_->PrivacyPolicyBtn();
    menu_->RateUsBtn();
    ASSERT_EQ(engine::Application::openedUrls().size(), 2u);
    // The privacy page was opened first, so the rating link is the second entry.
    EXPECT_EQ(engine::Application::openedUrls()[1], menu_->rateUsUrl->URL);
    menu_->QuitYesBtn();
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(MainMenuTest, TheCoinCheatExistsAndWorksOnlyInDebugBuilds) {
    struct Case {
        bool debug;
        int coins;
        int expected;
    };
    // The second case starts one below INT_MAX, so the cheat has to stop at the limit instead of
    // wrapping to a negative amount. Outside debug builds the 1 stays 1.
    const Case cases[] = {
        {true, 1, 1 + UiMainMenu::kCheatMoney}, {true, INT_MAX - 1, INT_MAX}, {false, 1, 1}};
    for (const Case& c : cases) {
        // Set before the relaunch, because whether the cheat button exists is settled by the time
        // the menu is open.
        engine::Log::SetDebugBuild(c.debug);
        Relaunch();
        Open();
        EXPECT_EQ(Find("CheatMoney") != nullptr, c.debug);
        State().MoneyInBank = c.coins;
        menu_->CheatMoney();
        EXPECT_EQ(State().MoneyInBank, c.expected) << c.debug;
        // Writing the bank directly does not refresh the label, so without the cheat it still
        // shows the 0 from opening.
        EXPECT_EQ(Coins(), c.debug ? std::to_string(c.expected) : "0");
    }
}

} // namespace
