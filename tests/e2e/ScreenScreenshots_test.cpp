#include "tests/e2e/HuntFixture.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "levels/GamePlayManager.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

namespace hunt::test {
namespace {

using engine::Color32;
using namespace KorvelScripts;

// The screens of a mission drawn by the GL back end (offscreen) at a window's aspect ratio, kept as
// PNG files under the build folder ("screenshots", beside the test programs) and read back.
struct Aspect {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Aspect& aspect, std::ostream* out) {
    *out << aspect.name << " " << aspect.width << "x" << aspect.height;
}

class ScreenScreenshots : public HuntFixture, public ::testing::WithParamInterface<Aspect> {
protected:
    void SetUp() override {
        if (!engine::Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        engine::WindowOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        if (!engine().Get<engine::Window>().Open(options)) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
        folder_ = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder_);
    }
    // Draws the current frame into "<screen>-<aspect>.png", reads it back and checks that it shows
    // more than a flat colour.
    engine::PixelImage Shoot(const std::string& screen) {
        auto png = folder_ / (screen + "-" + GetParam().name + ".png");
        EXPECT_TRUE(engine::Renderer::Instance().Screenshot(png));
        engine::PixelImage image;
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::DecodeFile(png, image, error)) << error;
        EXPECT_EQ(image.width, engine::Screen::width());
        std::set<unsigned> colours;
        for (std::size_t i = 0; i < image.pixels.size(); i += 7) {
            const Color32& c = image.pixels[i];
            colours.insert((unsigned(c.r) << 16) | (unsigned(c.g) << 8) | unsigned(c.b));
        }
        EXPECT_GT(colours.size(), 20u) << screen << " is flat";
        return image;
    }
    // Share of the pixels of a rectangle (fractions of the image, bottom-left origin) that pass `test`.
    template <class Test>
    static float Share(const engine::PixelImage& image, float x0, float y0, float x1, float y1, Test test) {
        int n = 0;
        int all = 0;
        for (int y = int(y0 * image.height); y < int(y1 * image.height); ++y) {
            for (int x = int(x0 * image.width); x < int(x1 * image.width); ++x) {
                n += test(image.pixels[static_cast<std::size_t>(y * image.width + x)]) ? 1 : 0;
                ++all;
            }
        }
        return all == 0 ? 0.0f : static_cast<float>(n) / static_cast<float>(all);
    }
    static bool Gold(Color32 c) { return c.r > 200 && c.g > 150 && c.g < 230 && c.b < 110; }
    static bool Red(Color32 c) { return c.r > 170 && c.g < 90 && c.b < 80; }
    static bool Dark(Color32 c) { return c.r < 40 && c.g < 40 && c.b < 40; }

    // Every drawn frame costs: waits that need no precision step long frames.
    void Wait(float seconds) { Seconds(seconds, kLongFrame); }
    template <class Done>
    bool WaitUntil(Done done, float seconds) {
        return RunUntil(done, seconds, kLongFrame);
    }
    void Play() {
        StartLevel("ClubHunt_Levels", 1);
        ASSERT_TRUE(FinishBriefing(15.0f, kLongFrame));
        CloseBriefing();
        Wait(1.0f);
    }

    static constexpr float kLongFrame = 0.05f;

    std::filesystem::path folder_;
};

TEST_P(ScreenScreenshots, TheHudThePauseThePassBannerAndTheResultWithThreeStars) {
    Play();
    engine::PixelImage hud = Shoot("hud");
    // The crossbow's gold tag at the upper right, the skin list's gold caption at the lower left.
    EXPECT_GT(Share(hud, 0.80f, 0.70f, 1.0f, 0.85f, Gold), 0.002f);
    EXPECT_GT(Share(hud, 0.0f, 0.08f, 0.15f, 0.30f, Gold), 0.002f);

    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    engine::PixelImage pause = Shoot("pause");
    EXPECT_GT(Share(pause, 0.42f, 0.35f, 0.58f, 0.65f, [](Color32 c) { return c.r > 100 && c.g > 60; }), 0.2f)
        << "the pause buttons";
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);

    Orchestrator().LevelPassed(100, 3, 100);
    Wait(1.7f);
    engine::PixelImage banner = Shoot("prepass");
    EXPECT_GT(Share(banner, 0.3f, 0.6f, 0.7f, 0.75f, Gold), 0.01f) << "MISSION COMPLETE in gold";

    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "UILevelComplete"; }, 3.0f));
    // Past the rows' roll-up and the next button's wait.
    Wait(5.5f);
    ASSERT_TRUE(Hud().uiButtons.NextlevelBtn->activeSelf());
    engine::PixelImage result = Shoot("result");
    EXPECT_GT(Share(result, 0.35f, 0.70f, 0.65f, 0.85f, Gold), 0.05f) << "three gold stars";
}

TEST_P(ScreenScreenshots, TheFailPanelAndTheLoadingScene) {
    Play();
    Orchestrator().LevelFailed("OutOfTime");
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "UILevelComplete"; }, 4.0f));
    Wait(1.0f);
    engine::PixelImage fail = Shoot("fail");
    EXPECT_GT(Share(fail, 0.3f, 0.6f, 0.7f, 0.8f, Red), 0.01f) << "MISSION FAILED in red";

    engine::SceneManager::LoadScene(2);
    Wait(1.5f);
    engine::PixelImage loading = Shoot("loading");
    EXPECT_GT(Share(loading, 0.25f, 0.38f, 0.75f, 0.45f, Gold), 0.02f) << "the progress bar fills";
    EXPECT_GT(Share(loading, 0.0f, 0.0f, 1.0f, 1.0f, Dark), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, ScreenScreenshots,
                         ::testing::Values(Aspect{"desktop", 1280, 720}, Aspect{"phone", 1560, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hunt::test
