/*
 * Plays the menus, level lists and weapon store with clicks on objects found by path, then checks
 * the canvases shown, the game state and the rig that reaches the mission. FrontEnd holds the
 * lookup and click helpers, StoreToHunt adds the way through the store into a mission, and
 * FrontEndScreens opens a real window and saves pictures. Steps build on each other: a click needs
 * the panel that an earlier click opened, and a scene load needs frames to run before its objects
 * are used.
 */
#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "content/scenes/WeaponBrowserPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/DailyRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapons.h"
#include "player/Gun.h"
#include "ui/BtnLevel.h"
#include "ui/BtnWeapon.h"
#include "ui/UiLevelsHandler.h"
#include "ui/UiMainMenu.h"
#include "ui/UiWeaponStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using engine::GameObject;

// The front end as a player meets it, driven through the mouse.
class FrontEnd : public HuntFixture {
protected:
    // Resolves a path from a parentless object downwards: "Modes/Tiles/Mode Club Hunt" looks for a
    // root named "Modes" and hands "Tiles/Mode Club Hunt" to its transform. The first root with
    // that name decides; if the rest is not found under it, the result is null and no other root
    // is tried.
    static GameObject* Find(const std::string& path) {
        const auto slash = path.find('/');
        // Without a slash `slash` is npos, and substr then yields the whole path as the root's
        // name.
        const std::string root = path.substr(0, slash);
        for (GameObject* go : GameObject::All()) {
            if (go->name() == root && go->transform()->parent() == nullptr) {
                if (slash == std::string::npos) {
                    return go;
                }
                engine::Transform* child = go->transform()->Find(path.substr(slash + 1));
                return child != nullptr ? child->gameObject() : nullptr;
            }
        }
        return nullptr;
    }
    // Clicks the object at `path` ("Canvas/Panel/Button").
    void Tap(const std::string& path) {
        GameObject* go = Find(path);
        // A missing object ends Tap before the click, but the calling test carries on, as ASSERT
        // returns only from the function it stands in.
        ASSERT_NE(go, nullptr) << path;
        Click(*go);
    }
    // Judges by the canvas's enabled flag, not by whether its object is active. A missing object
    // counts as not shown; an existing one must carry a Canvas.
    static bool Shown(const std::string& canvas) {
        GameObject* go = Find(canvas);
        return go != nullptr && go->GetComponent<engine::Canvas>()->enabled();
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    // Reads the label the player sees and not the stored amount, so the tests also notice a label
    // that was not refreshed.
    static std::string Coins() {
        return Find("MainMenu Canvas/Coins/Amount")->GetComponent<engine::Text>()->text();
    }
};

TEST_F(FrontEnd, FromAFreshInstallThroughTheMenuIntoTheFirstClubHuntAndBack) {
    engine::SceneManager::LoadScene(0);
    // The splash scene has to move on to the menu by itself within 12 seconds; nothing is clicked
    // here.
    ASSERT_TRUE(RunUntil([] { return Active() == "MainMenu"; }, 12.0f));
    Frames(2);
    ASSERT_TRUE(NameTheHunter()) << "a new player names the hunter first";
    EXPECT_EQ(Coins(), "0");
    ASSERT_TRUE(Shown("DailyRewards")) << "a fresh install is offered its first daily prize";
    Tap("DailyRewards/Panel/Claim");
    EXPECT_FALSE(Shown("DailyRewards"));
    EXPECT_EQ(Coins(), "100");

    Tap("MainMenu Canvas/Play");
    ASSERT_TRUE(Shown("Modes"));
    Tap("Modes/Tiles/Mode Club Hunt");
    ASSERT_TRUE(Shown("Club Hunt Levels"));
    EXPECT_EQ(State().SelectedSoLevels->Name, "ClubHunt_Levels");
    Seconds(0.2f);
    auto* list = Find("Club Hunt Levels")->GetComponent<UiLevelsHandler>();
    // Buttons are indexed from zero, so index 1 is mission 2.
    ASSERT_FALSE(list->levelBtns.at(1)->myButton->interactable()) << "mission 2 waits for mission 1";
    Click(*list->levelBtns.at(0)->gameObject());
    EXPECT_EQ(State().SelectedSoLevels->selectedLevelIndex, 0);
    Tap("Club Hunt Levels/Continue");
    ASSERT_TRUE(Shown("WeaponStore"));
    Tap("WeaponStore/Panel/Play");
    ASSERT_TRUE(RunUntil([] { return Active() == "Gameplay_Day"; }, 5.0f));
    Frames(2);

    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    ASSERT_TRUE(State().TempData.IsLevelPlaying);
    for (AICharacter* target : Targets()) {
        ASSERT_TRUE(HuntDown(*target)) << target->name();
    }
    ASSERT_TRUE(State().TempData.IsLevelPassed);
    // Kept for comparison with the menu's label after the scene change. The daily prize left 100,
    // so anything above that was earned in the mission.
    const int coins = State().MoneyInBank;
    EXPECT_GT(coins, 100);

    // Back to the menu (the result screen's way back lands with the result screen).
    engine::SceneManager::LoadScene(1);
    ASSERT_TRUE(RunUntil([] { return Active() == "MainMenu"; }, 2.0f));
    Frames(2);
    EXPECT_EQ(Coins(), std::to_string(coins));
    EXPECT_FALSE(Shown("DailyRewards")) << "today's prize is claimed";
    Tap("MainMenu Canvas/Play");
    Tap("Modes/Tiles/Mode Club Hunt");
    // Looked up again because loading the menu scene built a new list; the earlier pointer belongs
    // to the scene that was left.
    list = Find("Club Hunt Levels")->GetComponent<UiLevelsHandler>();
    EXPECT_TRUE(list->levelBtns.at(1)->myButton->interactable()) << "mission 2 is open now";
}

// The store on the road to a mission, as the level list's continue button opens it.
class StoreToHunt : public FrontEnd {
protected:
    // Starts at the menu scene, skipping the splash, and ends with the store open for mission 1.
    // The returned store lives in the menu scene, so the reference must not be used after Hunt().
    UiWeaponStore& OpenTheStoreBeforeTheFirstClubHunt() {
        engine::SceneManager::LoadScene(1);
        Frames(2);
        // EXPECT instead of ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(NameTheHunter()) << "a new player names the hunter first";
        engine::DailyRewards::Instance()->CloseWindow();
        Tap("MainMenu Canvas/Play");
        Tap("Modes/Tiles/Mode Club Hunt");
        Seconds(0.2f);
        Click(*Find("Club Hunt Levels")->GetComponent<UiLevelsHandler>()->levelBtns.at(0)->gameObject());
        Tap("Club Hunt Levels/Continue");
        EXPECT_TRUE(Shown("WeaponStore"));
        Seconds(0.2f);
        return *Find("WeaponStore")->GetComponent<UiWeaponStore>();
    }
    // Presses "Hunt!" and waits for the briefing of the mission.
    void Hunt() {
        Tap("WeaponStore/Panel/Play");
        ASSERT_TRUE(RunUntil([] { return Active() == "Gameplay_Day"; }, 5.0f));
        Frames(2);
    }
    // The texture the primary gun in the rig's hands wears on its wooden parts.
    const engine::Texture2D* GunSkin(const SO_Weapon& weapon) const {
        for (auto* renderer : CurrentGun().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (renderer->sharedMaterial() == weapon.CurrentMaterial_Main.get()) {
                return renderer->sharedMaterial()->mainTexture();
            }
        }
        return nullptr;
    }
};

TEST_F(StoreToHunt, TheWeaponAndSkinBoughtInTheStoreAreTheOnesTheRigCarriesIntoTheMission) {
    UiWeaponStore& store = OpenTheStoreBeforeTheFirstClubHunt();
    SO_Weapons& rifles = *State().SOs.Weapons;
    SO_Weapon& rifle = *rifles.SoWeapons.at(2);
    // Exactly enough for the rifle and its skin 1. With prices of 500 and 200 the bank would hold
    // 700 and end at 0, so a double or missing charge shows in the last check.
    State().MoneyInBank = rifle.Price + rifle.SoSkins.at(1)->Price;
    Click(*store.btnWeapons.at(2)->gameObject());
    Tap("WeaponStore/Panel/Details/Buy");
    Tap("BuyWeapon/Panel/Confirm");
    ASSERT_TRUE(rifle.Owned);
    Tap("PurchaseSuccessful/Panel/Ok");
    Tap("WeaponStore/Panel/Skins/Tiles/Skin 1");
    Tap("WeaponStore/Panel/Skins/BuySkin");
    // Buying the skin must also equip it; the mission's texture check below relies on this index.
    ASSERT_EQ(rifle.SkinIndex, 1);
    Tap("PurchaseSuccessful/Panel/Ok");
    // A skin only looked at is not the one taken along.
    Tap("WeaponStore/Panel/Skins/Tiles/Skin 3");
    // The preview paints skin 3 onto the weapon's shared material, the same one the gun is later
    // recognised by. The owned skin 1 therefore has to be back on it by the time the mission's rig
    // is checked.
    EXPECT_EQ(rifle.CurrentMaterial_Main->mainTexture(), rifle.SoSkins.at(3)->SkinMaterial->mainTexture());
    Hunt();

    // rfind with position 0 tests for a prefix, so a suffix added to the instance's name does no
    // harm.
    EXPECT_EQ(Rig().name().rfind(rifle.GoPlayerWeapon.name(), 0), 0u) << Rig().name();
    EXPECT_EQ(CurrentGun().gameObject()->transform()->root(), Rig().transform());
    EXPECT_TRUE(CurrentGun().gameObject()->activeInHierarchy());
    ASSERT_NE(GunSkin(rifle), nullptr) << "the gun wears the weapon's own material";
    EXPECT_EQ(GunSkin(rifle), rifle.SoSkins.at(1)->SkinMaterial->mainTexture());
    EXPECT_EQ(State().MoneyInBank, 0);
}

TEST_F(StoreToHunt, SwitchingToShotgunsSendsTheEquippedShotgunWithItsSkin) {
    OpenTheStoreBeforeTheFirstClubHunt();
    Tap("WeaponStore/Panel/Shotguns");
    SO_Weapons& shotguns = *State().SoWeaponsCollection.Shotguns;
    // Compares addresses: the tab must make the shotgun collection itself the current one. The
    // weapon is then picked from that collection by its primary id, with no purchase made.
    ASSERT_EQ(State().SOs.Weapons.get(), &shotguns);
    SO_Weapon& shotgun = *shotguns.SoWeapons.at(static_cast<std::size_t>(shotguns.PrimaryWeaponId()));
    Hunt();

    EXPECT_EQ(Rig().name().rfind(shotgun.GoPlayerWeapon.name(), 0), 0u) << Rig().name();
    ASSERT_NE(GunSkin(shotgun), nullptr);
    EXPECT_EQ(GunSkin(shotgun),
              shotgun.SoSkins.at(static_cast<std::size_t>(shotgun.SkinIndex))->SkinMaterial->mainTexture());
}

// Screenshots of every front-end screen through the GL back end (offscreen), at a desktop window's
// and a wide phone's proportions, kept under the build folder in "screenshots/front-end".
class FrontEndScreens : public FrontEnd, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // A skip here leaves the test body unrun, so machines without a display or a GL context report
    // skipped and not failed. The window takes its size from the test parameter and must be open
    // before the renderer is fetched.
    void SetUp() override {
        if (!engine::Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        engine::WindowOptions options;
        options.width = GetParam().first;
        options.height = GetParam().second;
        if (!engine().Get<engine::Window>().Open(options)) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
        // The renderer draws from the first frame on, as in the game.
        engine().Get<engine::Renderer>();
        folder_ = std::filesystem::current_path() / "screenshots" / "front-end";
        std::filesystem::create_directories(folder_);
    }
    // Draws the frame into `<name>-<width>x<height>.png` and checks that it holds a real picture.
    void Shoot(const std::string& name) {
        // Two frames let changes made just before the call reach the picture.
        Frames(2);
        auto png = folder_ / (name + "-" + std::to_string(GetParam().first) + "x" +
                              std::to_string(GetParam().second) + ".png");
        ASSERT_TRUE(engine::Renderer::Instance().Screenshot(png));
        engine::PixelImage image;
        std::string error;
        ASSERT_TRUE(engine::ImageCodec::DecodeFile(png, image, error)) << error;
        ASSERT_EQ(image.width, engine::Screen::width());
        std::set<unsigned> colours;
        // Samples one pixel in seven, about 131,658 of a 1280 by 720 picture, and packs red, green
        // and blue into one number: (1, 2, 3) becomes 0x010203. The set's size is then the number
        // of distinct colours, alpha ignored.
        for (std::size_t i = 0; i < image.pixels.size(); i += 7) {
            const engine::Color32& c = image.pixels[i];
            colours.insert((unsigned(c.r) << 16) | (unsigned(c.g) << 8) | unsigned(c.b));
        }
        EXPECT_GT(colours.size(), 8u) << name << " is nearly one flat colour";
    }

    // The last frame's pixels inside the store's preview window.
    static std::vector<engine::Color32> PreviewPixels() {
        // Reads the frame already drawn and does not step a new one, so the caller has to run
        // frames first.
        engine::PixelImage frame;
        EXPECT_TRUE(engine::Renderer::Instance().ReadLastFrame(frame));
        auto corners =
            Find("WeaponStore/Panel/UiDragRotater")->GetComponent<engine::RectTransform>()->GetWorldCorners();
        std::vector<engine::Color32> pixels;
        // Corner 0 is the bottom left and corner 2 the top right, used directly as pixel
        // coordinates. Pixels outside the frame are dropped. While the window stays put, an index
        // means the same pixel in two calls, which the turning check depends on.
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
                if (x >= 0 && y >= 0 && x < frame.width && y < frame.height) {
                    pixels.push_back(frame.pixels[static_cast<std::size_t>(y * frame.width + x)]);
                }
            }
        }
        return pixels;
    }
    static bool Same(const engine::Color32& a, const engine::Color32& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }

    std::filesystem::path folder_;
};

TEST_P(FrontEndScreens, TheSplashPanels) {
    engine::SceneManager::LoadScene(0);
    Seconds(1.0f);
    // Taken about a second into the splash; the next picture follows some three seconds later,
    // when the title is expected.
    Shoot("splash-studio");
    Seconds(3.0f);
    Shoot("splash-title");
}

TEST_P(FrontEndScreens, TheMenuItsPrizeTheLevelListsAndTheSettings) {
    engine::SceneManager::LoadScene(1);
    Frames(2);
    ASSERT_TRUE(NameTheHunter());
    Shoot("daily-prize");
    engine::DailyRewards::Instance()->CloseWindow();
    State().MoneyInBank = 1250;
    // The amount was written straight into the state, so a change of zero is sent through the menu
    // to bring its label up to date without altering the sum.
    engine::FindObjectOfType<UiMainMenu>()->ChangeMoneyInBank(0);
    Shoot("main-menu");
    Tap("MainMenu Canvas/Play");
    Shoot("modes");
    State().SOs.ClubHuntLevels->levelsPassed = 3;
    // Set together with the chosen list before the reload, because the menu is expected to open
    // that list as it starts.
    State().OpenFromLevelSelection = true;
    State().SelectedSoLevels = State().SOs.ClubHuntLevels;
    engine::SceneManager::LoadScene(1);
    Frames(2);
    engine::DailyRewards::Instance()->CloseWindow();
    Seconds(0.2f);
    ASSERT_TRUE(Shown("Club Hunt Levels")) << "the menu reopens the chosen list";
    Shoot("level-selection");
    Tap("Club Hunt Levels/Back");
    Tap("Modes/Tiles/Mode Trophy Hunt");
    Shoot("trophy-hunt");
    Tap("Trophy Hunt Levels/Back");
    Tap("Modes/Back");
    Tap("MainMenu Canvas/Settings");
    ASSERT_TRUE(Shown("Settings"));
    Shoot("settings");
}

TEST_P(FrontEndScreens, TheWeaponStoreItsSkinsUpgradesAndDialogs) {
    engine::SceneManager::LoadScene(1);
    Frames(2);
    ASSERT_TRUE(NameTheHunter());
    engine::DailyRewards::Instance()->CloseWindow();
    // The last dialog depends on this sum: weapon 2 has to cost more than 900 for the purchase to
    // be refused.
    State().MoneyInBank = 900;
    Tap("MainMenu Canvas/Weapons");
    ASSERT_TRUE(Shown("WeaponStore"));
    auto* store = Find("WeaponStore")->GetComponent<UiWeaponStore>();
    ASSERT_NE(store, nullptr);
    store->BtnChangeWeaponTo(2);
    Seconds(0.5f);
    Shoot("store-locked-weapon");
    // The model shows in the preview window (not only its background) and turns there.
    const std::vector<engine::Color32> before = PreviewPixels();
    ASSERT_FALSE(before.empty());
    // Takes the window's first pixel, its bottom left corner, as the background and counts those
    // that differ as the model. A preview of 50,000 pixels needs more than 1,000 of them.
    const long model = std::count_if(before.begin(), before.end(),
                                     [&](const engine::Color32& c) { return !Same(c, before.front()); });
    EXPECT_GT(model, static_cast<long>(before.size() / 50)) << "the preview window shows the model";
    Seconds(1.0f);
    Frames(1);
    const std::vector<engine::Color32> after = PreviewPixels();
    ASSERT_EQ(after.size(), before.size());
    long changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Compares the two pictures pixel by pixel at the same index, hence the equal sizes
        // demanded above.
        changed += Same(after[i], before[i]) ? 0 : 1;
    }
    // The bar follows the model's size: with 5,000 model pixels, more than 500 must have changed
    // within the second.
    EXPECT_GT(changed, model / 10) << "the model turns in the window";
    store->BtnChangeWeaponTo(0);
    store->BtnChangeSkinTo(1);
    Seconds(0.5f);
    Shoot("store-owned-weapon-skins");
    Tap("WeaponStore/Panel/Specs/Damage/Upgrade");
    ASSERT_TRUE(Shown("BuyWeaponUpgrade"));
    Shoot("store-upgrade");
    Tap("BuyWeaponUpgrade/Panel/Cancel");
    // Returns to the weapon not yet owned, since the upgrade steps were done on weapon 0.
    store->BtnChangeWeaponTo(2);
    Tap("WeaponStore/Panel/Details/Buy");
    ASSERT_TRUE(Shown("BuyWeapon"));
    Tap("BuyWeapon/Panel/Confirm");
    ASSERT_TRUE(Shown("NotEnoughCash"));
    Shoot("store-not-enough-cash");
}

TEST_P(FrontEndScreens, TheBrowseOnlyWeaponViewer) {
    engine::SceneManager::LoadScene(1);
    Frames(2);
    engine::DailyRewards::Instance()->CloseWindow();
    // Built directly on top of the loaded menu scene, with no menu button leading to it here.
    hunt::content::scenes::BuildWeaponBrowser();
    Seconds(0.5f);
    Shoot("weapon-browser");
}

// The sizes are 16:9 and about 19.5:9. Names come from the width alone, so a third size would also
// be called "Phone" and clash, as test names must be unique; give it its own name here.
INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, FrontEndScreens,
                         ::testing::Values(std::pair<int, int>{1280, 720}, std::pair<int, int>{1560, 720}),
                         [](const auto& info) { return info.param.first == 1280 ? "Desktop" : "Phone"; });

} // namespace
} // namespace hunt::test
