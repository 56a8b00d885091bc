/*
 * Draws the placeholder interstitial and the consent form with the real renderer and checks the
 * resulting pictures by their pixels. Each test brings its panel up through the SDK calls, then
 * Shoot steps the engine, writes a screenshot as PNG and decodes that same file. The checks are
 * loose colour bounds at a few points plus a count of distinct colours, so small drawing
 * differences don't fail them.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/sdk/AdPlaceholder.h"
#include "engine/sdk/ConsentInformation.h"
#include "engine/sdk/MobileAds.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

using namespace engine;

namespace {

// The stand-ins' full-screen panels drawn by the GL back end (offscreen), kept as PNG files in the
// build folder's "screenshots" folder.
class AdScreens : public hunt::test::EngineFixture {
protected:
    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        if (!engine().Get<Window>().Open(WindowOptions{})) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
        GameObject::Create("Main Camera")->AddComponent<Camera>();
    }
    // Steps the engine first so that a panel shown just before the call is in the picture. On
    // failure the image can come back empty, so callers check its width before they read pixels.
    PixelImage Shoot(const std::string& name) {
        Frames(2);
        auto folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        auto png = folder / name;
        EXPECT_TRUE(Renderer::Instance().Screenshot(png));
        PixelImage image;
        std::string error;
        EXPECT_TRUE(ImageCodec::DecodeFile(png, image, error)) << error;
        return image;
    }
    // Takes a position as fractions of the picture, with y counted from the bottom row. Both
    // fractions must stay below 1: fx = 1 would land on the first pixel of the next row.
    static Color32 At(const PixelImage& image, float fx, float fy) {
        int x = static_cast<int>(fx * static_cast<float>(image.width));
        int y = static_cast<int>(fy * static_cast<float>(image.height));
        return image.pixels.at(static_cast<std::size_t>(y * image.width + x));
    }
    // Packs red, green and blue into one number so a set can count them; (1, 2, 3) becomes
    // 0x010203. Alpha is ignored.
    static std::size_t Colours(const PixelImage& image) {
        std::set<unsigned> seen;
        for (const Color32& c : image.pixels) {
            seen.insert(static_cast<unsigned>(c.r) << 16 | static_cast<unsigned>(c.g) << 8 | c.b);
        }
        return seen.size();
    }
};

} // namespace

TEST_F(AdScreens, APlaceholderInterstitialCoversTheScreenWithItsCountdownAndCloseButton) {
    // Without a delay the ad is loaded within the two frames stepped below.
    MobileAds::Settings().loadDelay = 0.0f;
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("unit", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
    Frames(2);
    ASSERT_TRUE(ad);
    ad->Show();
    PixelImage image = Shoot("placeholder-interstitial.png");
    ASSERT_GT(image.width, 0);
    EXPECT_GT(Colours(image), 20u) << "text and buttons, not one flat colour";
    Color32 backdrop = At(image, 0.1f, 0.5f);
    EXPECT_LT(backdrop.r, 40);
    EXPECT_LT(backdrop.b, 60);
    // On a 1280 by 720 picture this is about x 1170, y 645, near the top right corner.
    Color32 close = At(image, 1.0f - 110.0f / 1280.0f, 1.0f - 75.0f / 720.0f);
    EXPECT_GT(close.r, 150) << "the red close button at the top right";
    EXPECT_LT(close.g, 90);
}

TEST_F(AdScreens, TheConsentFormAsksWithAnAcceptButton) {
    // Has to be set before Update, which decides from it whether consent is required.
    ConsentInformation::Settings().inConsentRegion = true;
    ConsentInformation::Update({}, nullptr);
    Frames(1);
    std::shared_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
    Frames(1);
    ASSERT_TRUE(form);
    form->Show(nullptr);
    PixelImage image = Shoot("consent-form.png");
    ASSERT_GT(image.width, 0);
    EXPECT_GT(Colours(image), 20u);
    // On a 1280 by 720 picture this is about x 550, y 250, left of the middle and below it.
    Color32 accept = At(image, 0.5f - 90.0f / 1280.0f, 0.5f - 110.0f / 720.0f);
    EXPECT_GT(accept.g, 110) << "the green Accept button below the text";
    EXPECT_LT(accept.r, 90);
}
