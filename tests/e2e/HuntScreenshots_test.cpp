#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "player/Gun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hunt::test {
namespace {

using engine::Color32;

// The first Club Hunt mission drawn by the GL back end (offscreen), saved as PNG files in a temporary
// folder ("hunt-screenshots") and read back.
class HuntScreenshots : public HuntFixture {
protected:
    void SetUp() override {
        if (!OpenWindow()) {
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
        folder_ = std::filesystem::temp_directory_path() / "hunt-screenshots";
        std::filesystem::create_directories(folder_);
    }
    // Draws the current frame into `name` and reads it back.
    engine::PixelImage Shoot(const std::string& name) { return Screenshot(folder_ / name); }
    static Color32 At(const engine::PixelImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }
    // Share of the pixels of a rectangle (bottom-left origin) for which `test` holds.
    template <class Test>
    static float Share(const engine::PixelImage& image, int x0, int y0, int x1, int y1, Test test) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += test(At(image, x, y)) ? 1 : 0;
            }
        }
        return static_cast<float>(n) / static_cast<float>((x1 - x0) * (y1 - y0));
    }

    std::filesystem::path folder_;
};

TEST_F(HuntScreenshots, TheBriefingAndTheZoomedView) {
    StartLevel("ClubHunt_Levels", 1);
    ASSERT_TRUE(FinishBriefing());
    Frames(2);
    engine::PixelImage briefing = Shoot("briefing.png");
    ASSERT_EQ(briefing.width, engine::Screen::width());
    int w = briefing.width;
    int h = briefing.height;
    auto white = [](Color32 c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    auto dark = [](Color32 c) { return c.r < 70 && c.g < 75 && c.b < 70; };
    // The panel on the left: dark, with the typed description in white.
    EXPECT_GT(Share(briefing, w * 5 / 100, h * 20 / 100, w * 40 / 100, h * 80 / 100, dark), 0.5f);
    EXPECT_GT(Share(briefing, w * 5 / 100, h * 40 / 100, w * 40 / 100, h * 75 / 100, white), 0.01f);
    // The showcase on the right: its backdrop with the deer and the hunter on it.
    auto backdrop = [](Color32 c) {
        return std::abs(c.r - 41) < 12 && std::abs(c.g - 51) < 12 && std::abs(c.b - 43) < 12;
    };
    float stage = Share(briefing, w * 52 / 100, h * 14 / 100, w * 94 / 100, h * 86 / 100, backdrop);
    EXPECT_GT(stage, 0.2f);
    EXPECT_LT(stage, 0.95f) << "something stands on the stage";

    CloseBriefing();
    Seconds(1.0f);
    AimAt(AimPoint(*Targets().at(0)));
    Seconds(0.5f);
    engine::PixelImage hunting = Shoot("hunting.png");
    // The rifle in the hands, at the lower right of the view.
    auto gunMetal = [](Color32 c) { return c.r < 70 && c.g < 70 && c.b < 80; };
    EXPECT_GT(Share(hunting, w * 55 / 100, 0, w * 80 / 100, h * 35 / 100, gunMetal), 0.05f);

    engine::Input::PressButton("Fire2");
    engine::Input::Scroll(1.0f);
    Seconds(1.0f);
    ASSERT_TRUE(CurrentGun().Zooming);
    engine::PixelImage zoomed = Shoot("zoomed.png");
    auto black = [](Color32 c) { return c.r < 10 && c.g < 10 && c.b < 10; };
    // The scope's black edge fills the sides; through the glass the view is bright.
    EXPECT_GT(Share(zoomed, w * 8 / 100, h * 30 / 100, w * 18 / 100, h * 70 / 100, black), 0.95f);
    EXPECT_GT(Share(zoomed, w * 82 / 100, h * 30 / 100, w * 92 / 100, h * 70 / 100, black), 0.95f);
    EXPECT_LT(Share(zoomed, w * 40 / 100, h * 40 / 100, w * 60 / 100, h * 60 / 100, black), 0.3f);
}

} // namespace
} // namespace hunt::test
