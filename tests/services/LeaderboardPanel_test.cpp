/*
 * Renders the leaderboard and the name popup through a real window and checks that the saved
 * pictures hold more than a flat fill. Each test fills the back end, waits until the screen has
 * its data, takes a screenshot to a PNG and counts the distinct colours after decoding it. The
 * tests skip where no display or graphics context is available.
 */
#include "content/scenes/LeaderboardPanel.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/InputField.h"
#include "services/AuthenticationManager.h"
#include "services/DatabaseHandler.h"
#include "tests/services/OnlineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using hunt::test::BackendKind;

namespace {

// Pictures of the leaderboard and the name popup drawn by the GL back end (offscreen), kept in the
// build folder's "screenshots" folder.
class OnlineScreens : public hunt::test::OnlineFixture {
protected:
    void SetUp() override {
        hunt::test::OnlineFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before a window is opened.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (!engine::Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        if (!engine().Get<engine::Window>().Open(engine::WindowOptions{})) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
    }
    engine::PixelImage Shoot(const std::string& name) {
        // Lets newly built objects and changed text be laid out and drawn before the capture.
        Frames(2);
        auto folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        auto png = folder / name;
        EXPECT_TRUE(engine::Renderer::Instance().Screenshot(png));
        engine::PixelImage image;
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::DecodeFile(png, image, error)) << error;
        return image;
    }
    static std::size_t Colours(const engine::PixelImage& image) {
        std::set<unsigned> seen;
        for (const engine::Color32& c : image.pixels) {
            // Packs red, green and blue into one number and leaves alpha out, so (255, 128, 0)
            // becomes 0xFF8000 and pixels differing only in alpha count as one colour.
            seen.insert(static_cast<unsigned>(c.r) << 16 | static_cast<unsigned>(c.g) << 8 | c.b);
        }
        return seen.size();
    }
};

TEST_P(OnlineScreens, TheLeaderboardShowsTheTopTenRows) {
    const char* names[] = {"Ann", "Bob", "Cy", "Dee", "", "Finn", "Gus", "Hal", "Ida", "Jo", "Kim"};
    // Eleven players compete for ten rows, with scores falling by 70 from 1000 to 300, so Kim is
    // the one left out. The fifth, with 720, has no name, which puts a nameless row in the
    // picture.
    for (int i = 0; i < 11; ++i) {
        OtherPlayer(1000 - i * 70, names[i]);
    }
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return handler->entries.size() == 10; }));
    engine::PixelImage image =
        Shoot(std::string("leaderboard-") + hunt::test::BackendName(GetParam()) + ".png");
    ASSERT_GT(image.width, 0);
    EXPECT_GT(Colours(image), 20u) << "rows of text, not one flat colour";
}

TEST_P(OnlineScreens, TheNamePopupAsksForAName) {
    AuthenticationManager* manager = MakePopup(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return PopupOpen(); }));
    manager->nameInput->SetText("Ann");
    engine::PixelImage image =
        Shoot(std::string("name-popup-") + hunt::test::BackendName(GetParam()) + ".png");
    ASSERT_GT(image.width, 0);
    EXPECT_GT(Colours(image), 20u) << "a card with a field and a button, not one flat colour";
}

// The back end's name becomes the test suffix, and the same name goes into the picture's file
// name, so another back end would not overwrite these files.
INSTANTIATE_TEST_SUITE_P(Backends, OnlineScreens, ::testing::Values(BackendKind::Embedded),
                         [](const auto& info) { return hunt::test::BackendName(info.param); });

} // namespace
