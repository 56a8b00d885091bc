// The main menu's online pieces as a player meets them on the embedded back end: the first start
// asks for a name, the leaderboard button shows the live top ten, and the chosen name shows there once
// the player's score is posted.
#include "tests/e2e/HuntFixture.h"

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageCodec.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/Backend.h"
#include "engine/sdk/BackendStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/AuthenticationManager.h"
#include "services/DatabaseHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace hunt::test {
namespace {

using engine::GameObject;

class MenuOnline : public HuntFixture {
protected:
    static GameObject* Find(const std::string& root, const std::string& path = "") {
        for (GameObject* go : GameObject::All()) {
            if (go->name() == root && go->transform()->parent() == nullptr) {
                if (path.empty()) {
                    return go;
                }
                engine::Transform* child = go->transform()->Find(path);
                return child != nullptr ? child->gameObject() : nullptr;
            }
        }
        return nullptr;
    }
    // Other players' best scores, written straight to the store as their games would.
    static void Seed(const std::vector<std::pair<std::string, long long>>& players) {
        engine::BackendStore& store = engine::Backend::Current().store();
        for (const auto& [name, score] : players) {
            engine::BackendAccount who = store.CreateAnonymousAccount();
            store.Update(who, "leaderboard/" + who.uid, [&](const nlohmann::json&) {
                return nlohmann::json{{"username", name}, {"score", score}};
            });
        }
    }
    void OpenMenu() {
        engine::SceneManager::LoadScene(1);
        Frames(2);
    }
    static GameObject* Popup() { return Find("NamePopup Canvas", "NamePopup"); }
    static bool PopupOpen() {
        GameObject* popup = Popup();
        return popup != nullptr && popup->GetComponent<engine::Canvas>()->enabled();
    }
    static bool BoardShown() { return Find("Leaderboard")->GetComponent<engine::Canvas>()->enabled(); }
    // The board's rows, top to bottom: "rank name score".
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        engine::Transform* list = Find("Leaderboard", "LeaderboardPanel/List")->transform();
        for (int i = 0; i < list->childCount(); ++i) {
            auto labels = list->GetChild(i)->gameObject()->GetComponentsInChildren<engine::Text>(true);
            rows.push_back(labels.at(0)->text() + " " + labels.at(1)->text() + " " + labels.at(2)->text());
        }
        return rows;
    }
    // Writes a picture of the screen and checks it is more than one flat colour.
    void Picture(const std::string& name) {
        Frames(2);
        engine::PixelImage image = Screenshot(std::filesystem::current_path() / "screenshots" / name);
        std::set<unsigned> colours;
        for (const engine::Color32& c : image.pixels) {
            colours.insert(static_cast<unsigned>(c.r) << 16 | static_cast<unsigned>(c.g) << 8 | c.b);
        }
        EXPECT_GT(colours.size(), 20u) << name;
    }
};

TEST_F(MenuOnline, TheFirstStartAsksForANameAndTheBoardShowsTheLiveTopTenWithIt) {
    const bool window = OpenWindow();
    Seed({{"Ann", 900},
          {"Bob", 850},
          {"Cy", 800},
          {"Dee", 750},
          {"Eve", 700},
          {"Finn", 650},
          {"Gus", 600},
          {"Hal", 550},
          {"Ida", 500},
          {"Jo", 450},
          {"Kim", 400}});
    OpenMenu();
    EXPECT_EQ(Events("ent_mainMenu"), 1);
    ASSERT_TRUE(RunUntil([] { return PopupOpen(); }, 3.0f)) << "a new player is asked for a name";
    AuthenticationManager& auth = *AuthenticationManager::authenticationManagerInstance;
    EXPECT_EQ(auth.nameInput->text(), "");
    if (window) {
        Picture("menu-name-popup.png");
    }

    // Blanks are no name; the popup stays.
    Click(*auth.nameInput->gameObject());
    engine::EventSystem::current()->SubmitText("   ");
    Click(*auth.confirmButton->gameObject());
    EXPECT_TRUE(PopupOpen());
    ASSERT_TRUE(NameTheHunter("  Lea  "));
    EXPECT_EQ(auth.displayName, "Lea");

    // The day's prize waits under the popup; the player takes it, then opens the board.
    ASSERT_TRUE(Find("DailyRewards")->GetComponent<engine::Canvas>()->enabled());
    Click(*Find("DailyRewards", "Panel/Claim"));
    Click(*Find("MainMenu Canvas", "Leaderboard"));
    ASSERT_TRUE(BoardShown());
    EXPECT_EQ(Events("btn_Leaderboard"), 1);
    ASSERT_TRUE(RunUntil([] { return Rows().size() == 10; }, 3.0f));
    EXPECT_EQ(Rows().front(), "1 Ann 900");
    EXPECT_EQ(Rows().back(), "10 Jo 450");

    // A won duel posts the player's total: the board changes live and shows the chosen name.
    DatabaseHandler::databaseHandlerInstance->SubmitScore(820);
    ASSERT_TRUE(RunUntil([] { return Rows().size() > 2 && Rows()[2] == "3 Lea 820"; }, 3.0f));
    EXPECT_EQ(Rows().back(), "10 Ida 500") << "the lowest of the ten made way";
    if (window) {
        Picture("menu-leaderboard.png");
    }
    Click(*Find("Leaderboard", "LeaderboardPanel/Close"));
    EXPECT_FALSE(BoardShown());
}

TEST_F(MenuOnline, ARestartSignsInAsTheSameUserWithoutThePopup) {
    OpenMenu();
    ASSERT_TRUE(RunUntil([] { return PopupOpen(); }, 3.0f));
    const std::string uid = AuthenticationManager::authenticationManagerInstance->firebaseUser->UserId;
    ASSERT_TRUE(NameTheHunter("Lea"));

    Restart();
    content::RegisterAll();
    OpenMenu();
    ASSERT_TRUE(RunUntil(
        [] {
            return AuthenticationManager::authenticationManagerInstance &&
                   AuthenticationManager::authenticationManagerInstance->firebaseUser;
        },
        3.0f));
    Frames(10);
    EXPECT_EQ(AuthenticationManager::authenticationManagerInstance->firebaseUser->UserId, uid);
    EXPECT_EQ(AuthenticationManager::authenticationManagerInstance->displayName, "Lea");
    EXPECT_FALSE(PopupOpen());
}

} // namespace
} // namespace hunt::test
