/*
 * Plays the first-run hints through the real menu and levels, and checks which hint shows, when,
 * and what is remembered afterwards. Opening the menu or a level sets the zero point of the clock;
 * Watch then steps frames and records each hint's first show and hide against it, while Tap
 * presses controls by path. Two results are told apart: the stored TutCompleted number, which
 * stops later tutorials, and the state's isTutorialCompleted flag, which only the level tutorials
 * set. The last suite draws two of the hints in a window and looks for their text in the pixels.
 */
#include "tests/e2e/HuntFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/TutorialHandler.h"
#include "services/AdsManager.h"
#include "ui/BtnLevel.h"
#include "ui/UiLevelsHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace hunt::test {
namespace {

using engine::GameObject;
using namespace KorvelScripts;

// When one hint panel showed and hid, in seconds after the scene's first frame (-1: not yet).
struct Seen {
    // Any negative value means "not yet", so real times must be zero or more. Only the first show
    // and the first hide are kept.
    float shown = -1.0f;
    float hidden = -1.0f;
};

// The first plays' tutorials as a player meets them, from the main menu into the first hunts.
class TutorialPlay : public HuntFixture {
protected:
    // The flag is static and would outlive the test that sets it, keeping tutorials hidden in the
    // tests that follow.
    ~TutorialPlay() override { AdsManager::isLowEndDevice = false; }

    // A scene root by name, inactive ones too.
    static GameObject* Root(const std::string& name) {
        for (GameObject* go : GameObject::All()) {
            if (go->name() == name && go->transform()->parent() == nullptr && !go->destroyRequested()) {
                return go;
            }
        }
        return nullptr;
    }
    // Gives null when either the root or the path under it is missing, so callers can also use it
    // to ask whether something is there.
    static GameObject* Find(const std::string& root, const std::string& path) {
        GameObject* go = Root(root);
        engine::Transform* child = go != nullptr ? go->transform()->Find(path) : nullptr;
        return child != nullptr ? child->gameObject() : nullptr;
    }
    // A failed lookup ends only this helper; the test that called it carries on.
    void Tap(const std::string& root, const std::string& path) {
        GameObject* go = Find(root, path);
        ASSERT_NE(go, nullptr) << root << "/" << path;
        Click(*go);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

    // Loads the main menu and notes the time of its first frame.
    void OpenMenu() {
        // The first frame brings the menu in and its time becomes zero for the hint timings. The
        // second runs before the scene's name is checked.
        engine::SceneManager::LoadScene(1);
        Frames(1);
        sceneStart_ = engine::Time::time();
        Frames(1);
        ASSERT_EQ(Active(), "MainMenu");
    }
    // Starts mission 1 of `set` and notes the time of the level's first frame.
    void OpenLevel(const std::string& set) {
        StartLevel(set, 1);
        // The zero point lies one 1/60 s frame before the current time, because the level's first
        // frame has already been played when StartLevel returns.
        sceneStart_ = engine::Time::time() - 1.0f / 60.0f;
    }
    // Steps frames for `seconds`, noting when each hint of `tutorial` shows and hides.
    void Watch(const std::string& tutorial, float seconds, float dt = 1.0f / 60.0f) {
        // Adding a half rounds to the nearest frame count: 6 s in steps of 0.1 gives 60 frames
        // even when the division lands slightly below 60, where plain truncation would lose one.
        for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) {
            Frames(1, dt);
            // Looked up again on each frame, because a finished tutorial removes itself and a kept
            // pointer would dangle.
            GameObject* root = Root(tutorial);
            if (root == nullptr || !root->activeInHierarchy()) {
                continue;
            }
            const float now = engine::Time::time() - sceneStart_;
            for (int i = 0; i < root->transform()->childCount(); ++i) {
                GameObject* hint = root->transform()->GetChild(i)->gameObject();
                // Indexing creates the entry on first sight with both times at -1, so a hint that
                // never shows still has an entry but no times.
                Seen& seen = seen_[hint->name()];
                if (hint->activeSelf() && seen.shown < 0.0f) {
                    seen.shown = now;
                    // Reached once per hint name, since `shown` is no longer negative afterwards;
                    // a hint that shows again is not listed twice.
                    order_.push_back(hint->name());
                } else if (!hint->activeSelf() && seen.shown >= 0.0f && seen.hidden < 0.0f) {
                    seen.hidden = now;
                }
            }
        }
    }
    // The hint counts as shown only if its parents are active too; a missing tutorial or hint
    // counts as not shown.
    static bool Shown(const std::string& tutorial, const std::string& hint) {
        GameObject* go = Find(tutorial, hint);
        return go != nullptr && go->activeInHierarchy();
    }
    static int TutCompleted() { return engine::PlayerPrefs::GetInt("TutCompleted", 0); }

    float sceneStart_ = 0.0f;
    // Opening a menu or level moves only the zero point. These records carry over, so a test that
    // watches two scenes would see both scenes' hints together.
    std::map<std::string, Seen> seen_;
    std::vector<std::string> order_;
};

// The menu's frames are costly under the sanitizers: its waits step a tenth of a second, and its
// hint timings are read to that step.
constexpr float kMenuStep = 0.1f;
// One frame of tolerance, plus a millisecond for the rounding of summed float times.
constexpr float kFrame = 1.0f / 60.0f + 1e-3f;

TEST_F(TutorialPlay, TheMenuHintsOfAFirstPlayShowInOrderWithTheirTimings) {
    OpenMenu();
    // The expected timeline is Welcome from 1 to 5 s, a gap of half a second, then Play from 5.5
    // to 11.5 s. Six seconds is therefore enough to see Play appear but not go.
    Watch("Tutorial Menu", 6.0f, kMenuStep);
    EXPECT_EQ(order_, (std::vector<std::string>{"Welcome", "Play"}));
    EXPECT_NEAR(seen_["Welcome"].shown, 1.0f, kMenuStep + 1e-3f);
    EXPECT_NEAR(seen_["Welcome"].hidden, 5.0f, kMenuStep + 1e-3f);
    EXPECT_NEAR(seen_["Play"].shown, 5.5f, kMenuStep + 1e-3f);
    Watch("Tutorial Menu", 5.0f, kMenuStep);
    EXPECT_LT(seen_["Play"].hidden, 11.5f - kMenuStep) << "up for six seconds";
    // Brings the watched time to 6 + 5 + 1 = 12 s, just past the 11.5 s at which Play hides.
    Watch("Tutorial Menu", 1.0f, kMenuStep);
    EXPECT_NEAR(seen_["Play"].hidden, 11.5f, kMenuStep + 1e-3f);
    ASSERT_NE(Root("Tutorial Menu"), nullptr) << "the last menu hint waits for the player";
    EXPECT_EQ(TutCompleted(), 0);
}

TEST_F(TutorialPlay, AFirstPlayFromTheMenuIsGuidedOnceAndTheNextPlayShowsNone) {
    OpenMenu();
    ASSERT_TRUE(NameTheHunter()) << "a new player names the hunter first";
    Tap("DailyRewards", "Panel/Claim");
    ASSERT_NE(Root("Tutorial Menu"), nullptr);
    // Into the first Club Hunt mission through the menu.
    Tap("MainMenu Canvas", "Play");
    Tap("Modes", "Tiles/Mode Club Hunt");
    Seconds(0.2f, kMenuStep);
    auto* list = Root("Club Hunt Levels")->GetComponent<UiLevelsHandler>();
    Click(*list->levelBtns.at(0)->gameObject());
    Tap("Club Hunt Levels", "Continue");
    Tap("WeaponStore", "Panel/Play");
    // The scene change takes an unknown number of frames, so this steps until the level is active
    // and gives up after five seconds.
    ASSERT_TRUE(RunUntil([] { return Active() == "Gameplay_Day"; }, 5.0f, kMenuStep));
    Frames(1);
    // The level was reached through the menu and not through OpenLevel, so the same one-frame
    // correction is made by hand.
    sceneStart_ = engine::Time::time() - 1.0f / 60.0f;
    EXPECT_EQ(TutCompleted(), 0) << "leaving the menu ends its tutorial unfinished";
    ASSERT_NE(Root("Tutorial Club Hunt"), nullptr);
    EXPECT_TRUE(Root("Tutorial Club Hunt")->activeSelf());
    EXPECT_FALSE(Root("Tutorial Adventure")->activeSelf()) << "only the played set's tutorial";
    // Nothing was watched in the menu, so the recorded order holds the level's hints alone.
    Watch("Tutorial Club Hunt", 6.0f);
    EXPECT_EQ(order_, (std::vector<std::string>{"Briefing", "MoveAndZoom"}));
    EXPECT_NEAR(seen_["Briefing"].shown, 1.0f, kFrame);
    EXPECT_NEAR(seen_["Briefing"].hidden, 5.0f, kFrame);
    EXPECT_NEAR(seen_["MoveAndZoom"].shown, 5.5f, kFrame);

    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    ASSERT_TRUE(State().TempData.IsLevelPlaying);
    // A step forward is the move the second hint waits for.
    engine::Input::SimulateAxis("Vertical", 1.0f);
    Frames(3);
    engine::Input::SimulateAxis("Vertical", 0.0f);
    EXPECT_FALSE(Shown("Tutorial Club Hunt", "MoveAndZoom"));
    EXPECT_FALSE(Shown("Tutorial Club Hunt", "Shoot")) << "the next hint keeps its delay";
    // Slightly longer than the half second between hints; the check just before shows that the
    // next one has not come up early.
    Seconds(0.6f);
    EXPECT_TRUE(Shown("Tutorial Club Hunt", "Shoot"));
    Fire();
    EXPECT_FALSE(Shown("Tutorial Club Hunt", "Shoot"));
    Seconds(0.6f);
    EXPECT_TRUE(Shown("Tutorial Club Hunt", "Hunt"));
    EXPECT_EQ(TutCompleted(), 0);
    // The final hint needs no action from the player: after about three seconds the tutorial ends
    // and stores its completion.
    Seconds(3.1f);
    EXPECT_EQ(Root("Tutorial Club Hunt"), nullptr) << "a completed tutorial removes itself";
    EXPECT_EQ(TutCompleted(), 1);
    EXPECT_TRUE(State().isTutorialCompleted) << "the level sets' tutorials are the final ones";

    // The next play: menu and level start without any tutorial.
    OpenMenu();
    // The root must be gone altogether, not just inactive, because Root finds inactive objects
    // too.
    EXPECT_EQ(Root("Tutorial Menu"), nullptr);
    OpenLevel("Adventure_Levels");
    Frames(2);
    EXPECT_EQ(Root("Tutorial Club Hunt"), nullptr);
    EXPECT_EQ(Root("Tutorial Adventure"), nullptr);
    EXPECT_EQ(TutCompleted(), 1);
}

TEST_F(TutorialPlay, SkippingTheMenuHintsCompletesTheMenuTutorialSoNoLevelShowsOne) {
    OpenMenu();
    ASSERT_TRUE(NameTheHunter()) << "a new player names the hunter first";
    Tap("DailyRewards", "Panel/Claim");
    Seconds(1.0f, kMenuStep);
    ASSERT_TRUE(Shown("Tutorial Menu", "Welcome"));
    Tap("Tutorial Menu", "Welcome/Next");
    EXPECT_FALSE(Shown("Tutorial Menu", "Welcome")) << "a skip hides the hint at once";
    // Skipping a hint does not shorten the gap before the next, so this wait again has to cover
    // half a second.
    Seconds(0.6f, kMenuStep);
    ASSERT_TRUE(Shown("Tutorial Menu", "Play")) << "and the next one follows after its delay";
    Tap("Tutorial Menu", "Play/Next");
    Frames(1);
    EXPECT_EQ(Root("Tutorial Menu"), nullptr);
    EXPECT_EQ(TutCompleted(), 1);
    EXPECT_FALSE(State().isTutorialCompleted) << "the menu's tutorial is not the final one";
    OpenLevel("ClubHunt_Levels");
    Frames(2);
    EXPECT_EQ(Root("Tutorial Club Hunt"), nullptr);
    EXPECT_EQ(Root("Tutorial Adventure"), nullptr);
}

TEST_F(TutorialPlay, EachSetShowsItsOwnTutorialAndNextSkipsAHint) {
    // One level set and the tutorial root expected to be active in it.
    struct Case {
        const char* set;
        const char* shown; // empty: no tutorial for this set
    };
    const Case cases[] = {{"Adventure_Levels", "Tutorial Adventure"},
                          {"DinoHunt_Levels", ""},
                          {"ClubHunt_Levels", "Tutorial Club Hunt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        OpenLevel(c.set);
        for (const char* tutorial : {"Tutorial Club Hunt", "Tutorial Adventure"}) {
            GameObject* go = Root(tutorial);
            // Both level tutorials must exist in each level scene, even where neither is switched
            // on; only their active state differs from set to set.
            ASSERT_NE(go, nullptr);
            EXPECT_EQ(go->activeSelf(), std::string(c.shown) == tutorial) << tutorial;
        }
        if (*c.shown == '\0') {
            continue;
        }
        Seconds(1.1f);
        ASSERT_TRUE(Shown(c.shown, "Briefing"));
        Tap(c.shown, "Briefing/Next");
        EXPECT_FALSE(Shown(c.shown, "Briefing"));
        Seconds(0.6f);
        EXPECT_TRUE(Shown(c.shown, "MoveAndZoom"));
    }
    // Each tutorial was left after its first hint, so nothing was stored, and that is also why the
    // next set in the loop could still show its own.
    EXPECT_EQ(TutCompleted(), 0);
}

TEST_F(TutorialPlay, ALowEndDeviceNeverShowsATutorial) {
    // Set before the menu loads, so the flag is in place when the scene's tutorial starts up.
    AdsManager::isLowEndDevice = true;
    OpenMenu();
    EXPECT_EQ(Root("Tutorial Menu"), nullptr);
    OpenLevel("ClubHunt_Levels");
    Frames(1);
    EXPECT_EQ(Root("Tutorial Club Hunt"), nullptr);
}

// The hints drawn by the GL back end, under the build folder ("screenshots").
class TutorialScreens : public TutorialPlay {
protected:
    // Without a window the whole test is skipped before its body runs. The pictures go under the
    // current working directory.
    void SetUp() override {
        if (!OpenWindow()) {
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
        folder_ = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder_);
    }
    // Draws the frame into `name`, checks it is more than a flat colour and that the hint's text
    // band (light text on the dark panel near the top) is there.
    void Shoot(const std::string& name, int panelTop) {
        engine::PixelImage image = Screenshot(folder_ / name);
        ASSERT_EQ(image.width, engine::Screen::width());
        std::set<std::uint32_t> colours;
        int light = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Pixels are stored row by row, so pixel (x, y) sits at y * width + x.
                const auto& c = image.pixels[static_cast<std::size_t>(y * image.width + x)];
                colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                               c.b);
                // The hint panel spans x 260..1020 and its 76 rows below `panelTop` from the top.
                const int fromTop = image.height - 1 - y;
                // The strict bounds leave out the panel's edge rows: with `panelTop` 140 the rows
                // 141 to 215 from the top are counted. Blue has a lower limit than red and green,
                // so slightly warm whites still count as text.
                if (x > 300 && x < 860 && fromTop > panelTop && fromTop < panelTop + 76 && c.r > 200 &&
                    c.g > 200 && c.b > 180) {
                    ++light;
                }
            }
        }
        EXPECT_GT(colours.size(), 50u) << "more than a flat colour";
        EXPECT_GT(light, 200) << "the hint's words";
    }

    std::filesystem::path folder_;
};

TEST_F(TutorialScreens, AMenuHintAndALevelHint) {
    OpenMenu();
    ASSERT_TRUE(NameTheHunter()) << "a new player names the hunter first";
    Tap("DailyRewards", "Panel/Claim");
    Seconds(1.0f, kMenuStep);
    ASSERT_TRUE(Shown("Tutorial Menu", "Welcome"));
    Shoot("tutorial-menu.png", 140);
    OpenLevel("ClubHunt_Levels");
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    Frames(20);
    ASSERT_TRUE(Shown("Tutorial Club Hunt", "MoveAndZoom"));
    // The level's panel sits 30 rows higher than the menu's, at 110 against 140, so each picture
    // passes its own top.
    Shoot("tutorial-level.png", 110);
}

} // namespace
} // namespace hunt::test
