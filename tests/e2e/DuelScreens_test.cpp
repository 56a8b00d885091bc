#include "tests/e2e/DuelFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Canvas.h"
#include "levels/TurnManager.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace hunt::test {
namespace {

using engine::Color32;

// The duel drawn by the GL back end offscreen, kept in the build folder ("screenshots/duel").
class DuelScreens : public DuelFixture {
protected:
    void SetUp() override {
        if (!OpenWindow()) {
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
        folder_ = std::filesystem::current_path() / "screenshots" / "duel";
        std::filesystem::create_directories(folder_);
    }
    engine::PixelImage Shoot(const std::string& name) { return Screenshot(folder_ / name); }
    // Distinct colours in the picture, coarsely.
    static std::size_t Colours(const engine::PixelImage& image) {
        std::set<int> seen;
        for (const Color32& c : image.pixels) {
            seen.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
        return seen.size();
    }
    // Share of the pixels of a rectangle (bottom-left origin, in hundredths of the screen) near `want`.
    static float Share(const engine::PixelImage& image, int x0, int y0, int x1, int y1, Color32 want) {
        int n = 0;
        int all = 0;
        for (int y = image.height * y0 / 100; y < image.height * y1 / 100; ++y) {
            for (int x = image.width * x0 / 100; x < image.width * x1 / 100; ++x) {
                const Color32& c = image.pixels[static_cast<std::size_t>(y * image.width + x)];
                n +=
                    std::abs(c.r - want.r) < 30 && std::abs(c.g - want.g) < 30 && std::abs(c.b - want.b) < 30;
                ++all;
            }
        }
        return all > 0 ? static_cast<float>(n) / static_cast<float>(all) : 0.0f;
    }

    std::filesystem::path folder_;
};

const Color32 kAccent{237, 189, 82, 255};

TEST_F(DuelScreens, TheReelARivalTurnTheScoreAndTheWin) {
    StartDuel("ClubHunt_Levels", 1, false);
    Seconds(2.0f);
    engine::PixelImage reel = Shoot("reel.png");
    ASSERT_EQ(reel.width, engine::Screen::width());
    EXPECT_GT(Colours(reel), 20U);
    // The title and the frame round the window in the accent colour, over a dark screen.
    EXPECT_GT(Share(reel, 30, 80, 70, 92, kAccent), 0.05f);
    EXPECT_GT(Share(reel, 0, 0, 100, 100, Color32{8, 13, 10, 255}), 0.3f);

    ASSERT_TRUE(FinishMatchmaking(1.0f / 20.0f));
    WaitForTurn(true, 2.0f);
    Turns().AlterTurn(ZoneNamed("Head"));
    Seconds(0.7f); // the badge follows the plain score
    engine::PixelImage score = Shoot("score.png");
    EXPECT_GT(Colours(score), 20U);
    // The great-shot badge's ribbon in the middle of the screen.
    EXPECT_GT(Share(score, 40, 30, 60, 50, kAccent), 0.1f);

    ASSERT_GT(WaitForTurn(false, 6.0f), 0.0f);
    Seconds(1.5f);
    engine::PixelImage rival = Shoot("rival-turn.png");
    EXPECT_GT(Colours(rival), 20U);
    EXPECT_FALSE(Turns().playerTurn);

    Turns().AlterTurn(ZoneNamed("L_Arm"));
    WaitForTurn(true, 6.0f, 1.0f / 20.0f);
    PlayTurns({"", "", "Neck"}, {"", "L_Arm", "L_Arm"});
    ASSERT_TRUE(
        RunUntil([&] { return Hud().multiplayerLevelPassed->GetComponent<engine::Canvas>()->enabled(); },
                 6.0f, 1.0f / 20.0f));
    Frames(2);
    engine::PixelImage win = Shoot("win.png");
    EXPECT_GT(Colours(win), 20U);
    EXPECT_GT(Share(win, 35, 82, 65, 97, kAccent), 0.03f) << "the victory ribbon";
}

} // namespace
} // namespace hunt::test
