/*
 * Builds the whole main menu in code when the scene manager opens it. The managers come first,
 * then the menu canvas with its UiMainMenu component, then the panels, and last the buttons, since
 * their listeners need the panels to exist. Panels that float over the menu are separate canvases
 * ranked by sorting order: 6 for the leaderboard, 7 for the quit dialog, 8 for the daily prize and
 * 20 for the name popup. Listeners outlive the build function, so they capture Ref handles by
 * value and test them before each call.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/scenes/LeaderboardPanel.h"
#include "content/scenes/LevelSelection.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/SceneManagers.h"
#include "content/scenes/SettingsPanel.h"
#include "content/scenes/TutorialContent.h"
#include "content/scenes/WeaponStorePanel.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/DailyRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_URL.h"
#include "framework/SceneLoader.h"
#include "services/AdsManager.h"
#include "services/FirebaseEvents.h"
#include "ui/BtnHandler.h"
#include "ui/UiMainMenu.h"
#include "ui/UiManager.h"

#include <string>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using KorvelScripts::UiMainMenu;
using namespace menu;

// Scene data: the events the menu's buttons log.
constexpr const char* kLeaderboardOpened = "btn_Leaderboard";
constexpr const char* kProHuntOpened = "btn_ProHunt";

// The name popup draws over the daily prize and every other menu canvas.
constexpr int kNamePopupOrder = 20;

// Designer values: the prize of each day of the daily calendar.
constexpr int kDailyPrizes[] = {100, 150, 200, 250, 300, 400, 500};

KorvelScripts::SO_URL* Url(const char* name) {
    return engine::Resources::Load<KorvelScripts::SO_URL>(name);
}

// A button that hides `from` (when given) and shows `to`.
engine::Button* Opener(const std::string& name, engine::Transform* parent, const Vector2& anchor,
                       const Vector2& position, const Vector2& size, const std::string& text, GameObject* to,
                       GameObject* from = nullptr, const engine::Color& face = kButton, int fontSize = 30) {
    // The work is left to a BtnHandler holding a list of object and state pairs, so no listener is
    // written here. With `from` null only the first pair exists, and the canvas the button sits on
    // stays visible behind `to`.
    engine::Button* button = NewButton(name, parent, anchor, position, size, text, face, fontSize);
    auto* handler = button->gameObject()->AddComponent<KorvelScripts::BtnHandler>();
    handler->sttEnableDisableGos.push_back({to, true});
    if (from != nullptr) {
        handler->sttEnableDisableGos.push_back({from, false});
    }
    return button;
}

// The duel champions' board: the live top ten over the menu, closed with its corner button.
GameObject* BuildLeaderboard() {
    // Made switched off, and without its corner button: BuildMainMenu adds that later, because
    // closing goes through UiMainMenu.
    GameObject* canvas = NewCanvas("Leaderboard", 6, false);
    Shade(canvas);
    BuildLeaderboardPanel(canvas->transform());
    return canvas;
}

// Makes only the shaded panel and the question, and starts switched off. BuildMainMenu finds the
// child named "Panel" and adds the two answer buttons to it, so that name must stay the same in
// both places.
GameObject* BuildQuitDialog() {
    GameObject* canvas = NewCanvas("Quit", 7, false);
    Shade(canvas);
    engine::RectTransform* panel =
        Box("Panel", canvas->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 320.0f});
    Paint(panel, kPanel);
    Caption(Box("Question", panel->transform(), {0.5f, 1.0f}, {0.0f, -40.0f}, {580.0f, 80.0f}),
            "Leave the hunt?", 44, kAccent);
    return canvas;
}

// The menu's analytics: its entry event, the board's opening and, once the pro-hunt sets are
// unlocked, a tap on their tile.
void BuildMenuEvents(GameObject* modes, engine::Button* board) {
    auto* events = GameObject::Create("FirebaseEvents")->AddComponent<FirebaseEvents>();
    // The tile is found by its path in the hierarchy BuildLevelSelection makes. Renaming "Tiles",
    // "Mode Pro Hunt" or "Locked" there drops the pro-hunt event without an error, because a
    // failed lookup is just skipped here.
    engine::Transform* proHunt = modes->transform()->Find("Tiles/Mode Pro Hunt");
    if (engine::Transform* lock = proHunt != nullptr ? proHunt->Find("Locked") : nullptr) {
        events->LockedObjectProhunt = lock->gameObject();
    }
    Ref<FirebaseEvents> self(events);
    board->onClick().AddListener([self] {
        if (self) {
            self->InvokeFirebaseEvent(kLeaderboardOpened);
        }
    });
    // The tap is wired only when both the tile and its lock were found, as EventCheckForProHunt is
    // meant to work with the lock object stored above. The tile itself must carry a Button: the
    // component is used without a null test.
    if (proHunt != nullptr && events->LockedObjectProhunt) {
        proHunt->GetComponent<engine::Button>()->onClick().AddListener([self] {
            if (self) {
                self->EventCheckForProHunt(kProHuntOpened);
            }
        });
    }
}

// Builds the prize window and hands its parts to the DailyRewards component, which gets two texts,
// two buttons, the canvas as its window and the prize list. The day and prize texts start empty
// because their content depends on the day.
void BuildDailyRewards() {
    GameObject* canvas = NewCanvas("DailyRewards", 8);
    Shade(canvas);
    engine::RectTransform* panel =
        Box("Panel", canvas->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 460.0f});
    Paint(panel, kPanel);
    Caption(Box("Title", panel->transform(), {0.5f, 1.0f}, {0.0f, -24.0f}, {600.0f, 70.0f}), "Daily prize",
            50, kAccent);
    auto* rewards = canvas->AddComponent<engine::DailyRewards>();
    rewards->txtDay =
        Caption(Box("Day", panel->transform(), {0.5f, 1.0f}, {0.0f, -110.0f}, {600.0f, 50.0f}), "", 34);
    engine::RectTransform* coin =
        Box("Coin", panel->transform(), {0.5f, 0.5f}, {0.0f, 20.0f}, {300.0f, 110.0f});
    Paint(coin, engine::Color(0.20f, 0.16f, 0.06f, 1.0f));
    rewards->txtPrize = Caption(Cover("Prize", coin->transform()), "", 52, kAccent);
    rewards->btnClaim = NewButton("Claim", panel->transform(), {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 90.0f},
                                  "Claim", kButton, 40);
    rewards->btnClose = NewButton("Close", panel->transform(), {1.0f, 1.0f}, {-16.0f, -16.0f}, {64.0f, 64.0f},
                                  "X", kQuiet, 34);
    rewards->window = canvas->GetComponent<engine::Canvas>();
    // The order of the list is the order of the days: the first entry is 100 coins and the seventh
    // 500. A longer calendar only needs more values in kDailyPrizes.
    for (int prize : kDailyPrizes) {
        rewards->rewards.push_back({"coins", prize});
    }
    rewards->disabledOnThisDevice = AdsManager::isLowEndDevice;
    // Closing comes last, after the window, the widgets, the prizes and the device flag have been
    // set, so the component is complete by the time it is first told to do something.
    rewards->CloseWindow();
}

// Runs each time the scene is built. The order matters in three places: the managers precede the
// interface, the store precedes the level selection that takes it as an argument, and each panel
// precedes the button that opens it.
void BuildMainMenu() {
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    BuildMainManager(state);
    BuildAudioManager(state);
    GameObject::Create("SceneLoader")->AddComponent<KorvelScripts::SceneLoader>();
    auto* ui = GameObject::Create("UiManager")->AddComponent<KorvelScripts::UiManager>();
    ui->FangmoorUrl = Url("Url_Fangmoor");

    GameObject* canvas = NewCanvas("MainMenu Canvas", 0);
    engine::Transform* root = canvas->transform();
    Paint(Cover("Backdrop", root), kBackdrop);
    Paint(Box("Horizon", root, {0.5f, 0.0f}, {0.0f, 0.0f}, {4000.0f, 250.0f}),
          engine::Color(0.10f, 0.20f, 0.13f, 1.0f));
    Caption(Box("Title", root, {0.5f, 1.0f}, {0.0f, -70.0f}, {1000.0f, 110.0f}), kGameTitle, 88, kAccent);

    auto* menu = canvas->AddComponent<UiMainMenu>();
    menu->privacyPolicyUrl = Url("Url_PrivacyPolicy");
    menu->moreGamesUrl = Url("Url_MoreGames");
    menu->rateUsUrl = Url("Url_RateUs");
    menu->websiteUrl = Url("Url_Website");
    engine::RectTransform* purse = Box("Coins", root, {1.0f, 1.0f}, {-24.0f, -24.0f}, {260.0f, 70.0f});
    Paint(purse, kPanel);
    Paint(Box("Coin", purse->transform(), {0.0f, 0.5f}, {14.0f, 0.0f}, {44.0f, 44.0f}), kAccent);
    auto* coins =
        Caption(Box("Amount", purse->transform(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, 60.0f}), "0", 40);
    // The text box hangs on the right edge of the purse, so right alignment keeps the last digit
    // in place and lets a growing amount spread to the left, towards the coin.
    coins->SetAlignment(engine::TextAnchor::MiddleRight);
    // UiMainMenu and UiManager share this one text, so an amount written by either shows in the
    // same place.
    menu->txtMoneyInBank = coins;
    ui->txtMoneyInBank = coins;

    // The store and the menu canvas are both passed to the level selection: the first for its
    // continue buttons, the second as the place to return to.
    GameObject* store = BuildWeaponStore();
    GameObject* modes = BuildLevelSelection(canvas, store);
    GameObject* settings = BuildSettingsPanel();
    GameObject* leaderboard = BuildLeaderboard();
    GameObject* quit = BuildQuitDialog();
    Ref<UiMainMenu> self(menu);

    // Play is the one opener here that also hides the menu canvas; the others pass null or leave
    // it out and open over the menu.
    Opener("Play", root, {0.5f, 0.5f}, {0.0f, 40.0f}, {380.0f, 120.0f}, "PLAY", modes, canvas, kButton, 60);
    // The two game-type buttons; the chosen one stands out.
    engine::Button* single =
        NewButton("Single", root, {0.5f, 0.5f}, {-100.0f, -90.0f}, {180.0f, 70.0f}, "Solo", kTile, 32);
    engine::Button* duel =
        NewButton("Duel", root, {0.5f, 0.5f}, {100.0f, -90.0f}, {180.0f, 70.0f}, "Duel", kTile, 32);
    Ref<engine::Image> singleFace(single->gameObject()->GetComponent<engine::Image>());
    Ref<engine::Image> duelFace(duel->gameObject()->GetComponent<engine::Image>());
    // Repaints both buttons from UiMainMenu::IsMultiplayer instead of remembering the last click,
    // so the highlight follows the actual game type. The Refs are copied into the lambda because
    // each button's listener keeps its own copy after this function has returned.
    auto showGameType = [singleFace, duelFace] {
        const bool multi = UiMainMenu::IsMultiplayer();
        if (singleFace && duelFace) {
            singleFace->SetColor(multi ? kTile : kHighlight);
            duelFace->SetColor(multi ? kHighlight : kTile);
        }
    };
    // Called once by hand so that the current type is highlighted before anyone clicks.
    showGameType();
    for (auto [button, type] :
         {std::pair{single, UiMainMenu::kSingle}, std::pair{duel, UiMainMenu::kMulti}}) {
        // The type is copied into a string the listener owns. On a click the choice is made first
        // and the colours second, since showGameType reads the choice back; swapped, the highlight
        // would lag one click behind.
        button->onClick().AddListener([self, showGameType, type = std::string(type)] {
            if (self) {
                self->OnUserClickSelectGameType(type);
                showGameType();
            }
        });
    }
    Opener("Weapons", root, {0.5f, 0.5f}, {0.0f, -190.0f}, {380.0f, 80.0f}, "Weapons", store, nullptr, kTile,
           34);

    Opener("Settings", root, {0.0f, 1.0f}, {24.0f, -24.0f}, {200.0f, 70.0f}, "Settings", settings, nullptr,
           kQuiet);
    // A plain button rather than an Opener, because opening the board has to go through
    // UiMainMenu. The canvas is passed along as a Ref and handed over at click time.
    engine::Button* board = NewButton("Leaderboard", root, {0.0f, 1.0f}, {24.0f, -110.0f}, {200.0f, 70.0f},
                                      "Leaders", kQuiet, 30);
    Ref<GameObject> boardObject(leaderboard);
    board->onClick().AddListener([self, boardObject] {
        if (self) {
            self->OnUserClickOpenLeaderboard(boardObject.get());
        }
    });
    // The parent is looked up by the name of the panel inside the leaderboard canvas, so
    // "LeaderboardPanel" has to match what BuildLeaderboardPanel calls it.
    engine::Button* close = NewButton("Close", leaderboard->transform()->Find("LeaderboardPanel"),
                                      {1.0f, 1.0f}, {-16.0f, -16.0f}, {64.0f, 64.0f}, "X", kQuiet, 34);
    close->onClick().AddListener([self, boardObject] {
        if (self) {
            self->OnUserClickCloseLeaderboard(boardObject.get());
        }
    });
    // The first start asks for the name the board shows, over every other canvas of the menu.
    BuildNamePopup(NewCanvas("NamePopup Canvas", kNamePopupOrder)->transform());
    // Adds a second listener to the Leaders button, next to the one that opens the board, so it
    // needs `board` and the finished mode canvas.
    BuildMenuEvents(modes, board);

    // One row of the table behind the bottom buttons: object name, label and the UiMainMenu method
    // to call. A new page takes one more row, but then the starting x has to move to keep the row
    // centred.
    struct Link {
        const char* name;
        const char* text;
        void (UiMainMenu::*open)();
    };
    const Link links[] = {{"Privacy", "Privacy", &UiMainMenu::PrivacyPolicyBtn},
                          {"MoreGames", "More games", &UiMainMenu::MoreGamesBtn},
                          {"RateUs", "Rate us", &UiMainMenu::RateUsBtn},
                          {"Website", "Website", &UiMainMenu::WebsiteBtn}};
    // Buttons are 180 wide and 195 apart, which leaves gaps of 15. The four links land at -390,
    // -195, 0 and 195, and x ends at 390 for the dino game button, so the five are centred on the
    // screen.
    float x = -390.0f;
    for (const Link& link : links) {
        engine::Button* button =
            NewButton(link.name, root, {0.5f, 0.0f}, {x, 30.0f}, {180.0f, 60.0f}, link.text, kQuiet, 26);
        // The method pointer is copied into the listener, as `links` is a local array that is gone
        // when the click comes.
        button->onClick().AddListener([self, open = link.open] {
            if (self) {
                (self.get()->*open)();
            }
        });
        x += 195.0f;
    }
    Ref<KorvelScripts::UiManager> manager(ui);
    NewButton("Fangmoor", root, {0.5f, 0.0f}, {x, 30.0f}, {180.0f, 60.0f}, "Dino game", kQuiet, 26)
        ->onClick()
        .AddListener([manager] {
            if (manager) {
                manager->OpenFangmoorUrl();
            }
        });
    Opener("Exit", root, {1.0f, 0.0f}, {-24.0f, 110.0f}, {160.0f, 64.0f}, "Quit", quit, nullptr, kQuiet, 28);
    engine::Transform* quitPanel = quit->transform()->Find("Panel");
    // Anchored at the bottom centre of the panel, the two 200 wide answers sit at -120 and 120,
    // which leaves 40 units between them.
    NewButton("Yes", quitPanel, {0.5f, 0.0f}, {-120.0f, 40.0f}, {200.0f, 80.0f}, "Quit", kButton, 34)
        ->onClick()
        .AddListener([self] {
            if (self) {
                self->QuitYesBtn();
            }
        });
    NewButton("No", quitPanel, {0.5f, 0.0f}, {120.0f, 40.0f}, {200.0f, 80.0f}, "Stay", kQuiet, 34)
        ->gameObject()
        ->AddComponent<KorvelScripts::BtnHandler>()
        ->sttEnableDisableGos = {{quit, false}};
    // The free-coins button exists in debug builds only.
    if (engine::Log::isDebugBuild()) {
        NewButton("CheatMoney", root, {1.0f, 1.0f}, {-24.0f, -110.0f}, {160.0f, 50.0f}, "+coins", kQuiet, 22)
            ->onClick()
            .AddListener([self] {
                if (self) {
                    self->CheatMoney();
                }
            });
    }
    BuildDailyRewards();
    BuildMenuTutorial(state);
}

} // namespace

// The button template is registered before the scene, so it is there for the level lists by the
// time BuildMainMenu can run.
void RegisterMainMenuScene() {
    RegisterLevelButtonPrefab();
    engine::SceneManager::RegisterBuildScene(kMainMenuIndex, kMainMenuName, BuildMainMenu);
}

} // namespace hunt::content::scenes
