/*
 * Plays mission 1 from the briefing through the hunt to the completion panel and takes a picture
 * at each stage. The stages depend on each other, so a failed wait ends the test at once. The
 * plain and infrared pictures are also compared pixel by pixel, which shows that the effect
 * reaches the screen and not just a flag.
 */
#include "classic/GameManagerScript.h"
#include "classic/LevelManager.h"
#include "classic/TextTyper.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "tests/e2e/ClassicHuntFixture.h"

#include <filesystem>
#include <set>

namespace hunt::test {
namespace {

// The classic hunt drawn by the GL back end offscreen, kept in the build folder ("screenshots/classic").
class ClassicScreens : public ClassicHuntFixture {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so Shoot is not reached with folder_
        // unset.
        if (!OpenWindow()) {
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
        folder_ = std::filesystem::current_path() / "screenshots" / "classic";
        std::filesystem::create_directories(folder_);
    }

    // Draws the frame into `name`; true when it holds more than a few colours.
    bool Shoot(const std::string& name, engine::PixelImage* out = nullptr) {
        engine::PixelImage image = Screenshot(folder_ / name);
        std::set<unsigned> colours;
        // Taking every 97th pixel is enough to tell a drawn scene from a flat one; at least nine
        // distinct colours must turn up among the samples.
        for (std::size_t i = 0; i < image.pixels.size(); i += 97) {
            const engine::Color32& c = image.pixels[i];
            colours.insert((unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b);
        }
        if (out != nullptr) {
            *out = image;
        }
        return colours.size() > 8;
    }

    std::filesystem::path folder_;
};

TEST_F(ClassicScreens, TheBriefingTheHuntTheInfraredViewAndTheCompletion) {
    StartMission(1);
    ASSERT_TRUE(RunUntil([this] { return Briefing().button->activeInHierarchy(); }, 20.0f));
    EXPECT_TRUE(Shoot("classic_briefing.png"));
    ASSERT_TRUE(StartHunt());
    Frames(30);
    engine::PixelImage hunt;
    EXPECT_TRUE(Shoot("classic_hunt.png", &hunt));

    engine::GameObject* button = engine::GameObject::Find("Classic HUD/INFRARED");
    ASSERT_NE(button, nullptr);
    Click(*button);
    // The flag runs opposite to the view: it is false while infrared is on and true again after
    // the second press.
    EXPECT_FALSE(Missions().infraCheck);
    engine::PixelImage infrared;
    EXPECT_TRUE(Shoot("classic_infrared.png", &infrared));
    // The loop below uses one index for both pictures, so their sizes must match first.
    ASSERT_EQ(hunt.pixels.size(), infrared.pixels.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < hunt.pixels.size(); ++i) {
        // Only green is compared, and a difference of one step counts. In a picture of 100 pixels,
        // at least 51 would have to change.
        changed += hunt.pixels[i].g != infrared.pixels[i].g ? 1 : 0;
    }
    EXPECT_GT(changed, hunt.pixels.size() / 2); // the grading washes the whole view
    Click(*button);
    EXPECT_TRUE(Missions().infraCheck);

    ASSERT_TRUE(HuntAll());
    ASSERT_TRUE(RunUntil([this] { return Flow().levelCompletePanel->activeSelf(); }, 5.0f));
    Frames(2);
    EXPECT_TRUE(Shoot("classic_complete.png"));
}

} // namespace
} // namespace hunt::test
