/*
 * Drives the classic menu through simulated clicks and checks what they leave in PlayerPrefs, on
 * the panels and in the level they load. The tests open the menu and then walk its panels in the
 * order a player would, from main to weapons to levels, because a button is found by its path and
 * a missing one throws. PlayerPrefs carries state between the steps, so a test can reopen the
 * menu, or restart and register the content again, and see what survived. The last test only draws
 * the panels and checks that the pictures are not blank.
 */
#include "classic/LevelManager.h"
#include "classic/MenuManager.h"
#include "content/Content.h"
#include "content/scenes/classic/ClassicMenuScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/ImageCodec.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/e2e/ClassicHuntFixture.h"

#include <filesystem>
#include <set>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class ClassicMenuTest : public ClassicHuntFixture {
protected:
    // Can be called again within a test to return to the menu. It clears no stored values, so
    // purchases and settings made before the second call are still there for the menu to read.
    void OpenMenu() {
        GameObject::Create("Boot");
        Frames(1);
        engine::SceneManager::LoadScene(content::scenes::kClassicMenuIndex);
        Frames(3);
    }
    // Throws rather than returning null, so a wrong path ends the test with that path in the
    // message. The tests also rely on hidden objects not being found, so pressing a hidden button
    // throws too.
    static GameObject& Find(const char* path) {
        GameObject* go = GameObject::Find(path);
        if (go == nullptr) {
            throw std::runtime_error(std::string("no ") + path);
        }
        return *go;
    }
    // Clicks the object at `path` under the menu canvas.
    void Press(const std::string& path) { Click(Find(("Menu Canvas/" + path).c_str())); }
    // Looks the manager up on each call, so no reference is kept across a scene load. The menu
    // scene must be loaded, since the result is dereferenced unchecked.
    static MenuManager& Menu() { return *engine::FindObjectOfType<MenuManager>(); }
};

TEST_F(ClassicMenuTest, BuyingAWeaponSlotSpendsItsCoinsOnceAndOpensIt) {
    OpenMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 1000);
    Press("Main/PLAY");
    ASSERT_TRUE(Find("Menu Canvas/Weapons/1").activeSelf());
    Press("Weapons/1/>");
    ASSERT_TRUE(Find("Menu Canvas/Weapons/2").activeSelf());
    EXPECT_TRUE(Menu().guns.at(1)->activeSelf());
    Press("Weapons/2/BUY");
    // The slot costs 800: 1000 - 800 leaves 200, too little for the next slot.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 200);
    EXPECT_EQ(Menu().coins->text(), "200");
    EXPECT_EQ(PlayerPrefs::GetString("2", "locked"), "Unlocked");
    EXPECT_TRUE(Find("Menu Canvas/Weapons/2/Select").GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(GameObject::Find("Menu Canvas/Weapons/2/BUY"), nullptr); // hidden: bought once

    Press("Weapons/2/>");
    Press("Weapons/3/BUY"); // 1000 coins, 200 left
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 200);
    EXPECT_TRUE(Menu().UnsuffiecentBalance->activeSelf());
    // The fallback equals the expected text, so this holds whether the refused purchase left the
    // key absent or stored as "locked".
    EXPECT_EQ(PlayerPrefs::GetString("3", "locked"), "locked");

    // The next menu start pays the balance back to 1000; the bought slot stays open.
    OpenMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 1000);
    Press("Main/PLAY");
    Press("Weapons/1/>");
    Frames(2);
    EXPECT_EQ(GameObject::Find("Menu Canvas/Weapons/2/Lock"), nullptr);
    Press("Weapons/2/Select");
    // The fallback is 1, so a 2 here can only come from the stored choice.
    EXPECT_EQ(PlayerPrefs::GetInt("Sniper", 1), 2);
    EXPECT_TRUE(Menu().levelSelectionPanel->activeSelf());
}

TEST_F(ClassicMenuTest, MissionsOpenByProgressAndTheChosenOneLoadsBehindTheLoadingBar) {
    // Stored before the menu opens, so that the menu starts with this progress. A value of 3
    // leaves levels 1 to 3 clickable and 4 to 20 not.
    PlayerPrefs::SetInt("DeerLevelCompleted", 3);
    OpenMenu();
    Press("Main/PLAY");
    Press("Weapons/1/Select");
    Frames(2);
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        auto& button = *Find(("Menu Canvas/Levels/Level " + std::to_string(level)).c_str())
                            .GetComponent<engine::Button>();
        EXPECT_EQ(button.interactable(), level <= 3);
    }
    // Level 4 is just past the progress, so its click must do nothing; level 3 is the last one
    // open.
    Press("Levels/Level 4");
    EXPECT_FALSE(Menu().LoadingPanel->activeSelf());
    Press("Levels/Level 3");
    EXPECT_TRUE(Menu().LoadingPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("StartDeerlevel", 1), 3);
    // The scene changes some frames after the click, so LevelManager is read only once the new
    // scene is active.
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "deer hunting 1"; }, 4.0f));
    Frames(2);
    ASSERT_TRUE(LevelManager::instance);
    EXPECT_EQ(LevelManager::instance->n, 3);
    EXPECT_EQ(LevelManager::deers, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelection", -1), 0);
}

TEST_F(ClassicMenuTest, QualityAndMusicSettingsPersist) {
    OpenMenu();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1); // nothing stored: mid
    Press("Main/SETTINGS");
    Press("Settings/HIGH");
    EXPECT_EQ(PlayerPrefs::GetString("qualitylevel", ""), "high");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    Press("Settings/MUSIC");
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), 0); // the first press turns the music off
    Press("Settings/MUSIC");
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), 1);

    // Quality 3 differs from the level 1 seen with nothing stored, so finding it after the restart
    // shows that the setting was read back. The content is registered again before the menu scene
    // is loaded by its index.
    Restart();
    content::RegisterAll();
    OpenMenu();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), 1);
}

// The classic menu and the loading screen drawn offscreen, kept in the build folder.
TEST_F(ClassicMenuTest, ScreenshotsOfTheMenuTheWeaponsTheMissionsAndTheLoadingScreen) {
    if (!OpenWindow()) {
        GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
    }
    std::filesystem::path folder = std::filesystem::current_path() / "screenshots" / "classic";
    std::filesystem::create_directories(folder);
    // Saves a picture and samples every 97th pixel, about one in a hundred, to keep the check
    // quick. Red, green and blue are packed into one number, so (1, 2, 3) becomes 0x010203 and
    // equal colours collapse in the set. A blank frame gives one colour and fails.
    auto shoot = [&](const char* name) {
        engine::PixelImage image = Screenshot(folder / name);
        std::set<unsigned> colours;
        for (std::size_t i = 0; i < image.pixels.size(); i += 97) {
            const engine::Color32& c = image.pixels[i];
            colours.insert((unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b);
        }
        return colours.size() > 3;
    };
    OpenMenu();
    Frames(2);
    EXPECT_TRUE(shoot("classic_menu.png"));
    Press("Main/PLAY");
    Frames(2);
    EXPECT_TRUE(shoot("classic_weapons.png"));
    Press("Weapons/1/Select");
    Frames(2);
    EXPECT_TRUE(shoot("classic_missions.png"));
    Press("Levels/Level 1");
    // The wait must end before the level replaces the loading screen, or the picture would show
    // the wrong scene.
    Frames(40);
    EXPECT_TRUE(shoot("classic_loading.png"));
}

} // namespace
} // namespace hunt::test
