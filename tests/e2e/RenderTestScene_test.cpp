#include "content/Content.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// The render test scene drawn by the GL back end (offscreen), read back from its PNG screenshot.
class RenderTestScene : public hunt::test::EngineFixture {
protected:
    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        if (!engine().Get<Window>().Open(WindowOptions{})) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
        hunt::content::RegisterAll();
        SceneManager::LoadScene("RenderTest");
        Frames(3);
        auto png = std::filesystem::path(dataFolder_.path()) / "render-test.png";
        ASSERT_TRUE(Renderer::Instance().Screenshot(png));
        std::string error;
        ASSERT_TRUE(ImageCodec::DecodeFile(png, frame_, error)) << error;
        ASSERT_EQ(frame_.width, Screen::width());
    }
    Color32 At(int x, int y) const { return frame_.pixels[static_cast<std::size_t>(y * frame_.width + x)]; }
    // Pixels in a rectangle for which `test` holds.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += test(At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    PixelImage frame_;
};

} // namespace

TEST_F(RenderTestScene, ShowsSkyFogTheLitCubeTheButtonAndTheLabel) {
    const int w = frame_.width;
    const int h = frame_.height;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // Sky at the top: blue above red.
    Color32 sky = At(w / 2 + 300, h - 120);
    EXPECT_GT(sky.b, sky.r + 40);
    // The far ground at the horizon has faded into the pale grey-blue fog.
    Color32 horizon = At(5, h - 268);
    EXPECT_NEAR(horizon.r, 179, 20);
    EXPECT_NEAR(horizon.g, 194, 20);
    EXPECT_NEAR(horizon.b, 209, 20);
    // The red cube in the middle, lit by the sun.
    Color32 cube = At(w / 2, h - 405);
    EXPECT_GT(cube.r, 150);
    EXPECT_LT(cube.g, 100);
    // The button's image fills its rect at the bottom right (x 1050..1250, y 30..90).
    Color32 button = At(1060, 40);
    EXPECT_NEAR(button.r, 51, 4);
    EXPECT_NEAR(button.g, 77, 4);
    EXPECT_NEAR(button.b, 115, 4);
    // White text pixels inside the title's rect (x 340..940, y 650..710), and in the button's caption.
    auto white = [](Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    EXPECT_GT(Count(340, 650, 940, 710, white), 150);
    EXPECT_GT(Count(1050, 30, 1250, 90, white), 60);
    EXPECT_EQ(Count(1050, 100, 1250, 140, white), 0) << "nothing white just above the button";
}
