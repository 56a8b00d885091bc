#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "player/ActionBullet.h"
#include "player/Gun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

namespace hunt::test {
namespace {

using engine::Color32;

// The decisive shot of the first Club Hunt mission drawn by the GL back end (offscreen): the bullet
// camera's view at the hand-over, in flight and at the impact, saved as PNG files under the build
// folder ("bullet-camera-screenshots") and read back.
class BulletCameraScreenshots : public HuntFixture {
protected:
    void SetUp() override {
        if (!OpenWindow(640, 360)) { // small: the whole sequence is drawn
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
        folder_ = std::filesystem::current_path() / "bullet-camera-screenshots";
        std::filesystem::create_directories(folder_);
    }
    engine::PixelImage Shoot(const std::string& name) { return Screenshot(folder_ / name); }
    // Distinct colours, each channel cut to 16 levels.
    static int Colours(const engine::PixelImage& image) {
        std::set<std::tuple<int, int, int>> seen;
        for (const Color32& c : image.pixels) {
            seen.emplace(c.r / 16, c.g / 16, c.b / 16);
        }
        return static_cast<int>(seen.size());
    }
    // The view on screen is the bullet's: its camera draws and the rig's views are off.
    void ExpectBulletView(const ActionBullet& bullet) {
        EXPECT_TRUE(bullet.bulletCamera->enabled());
        EXPECT_FALSE(CurrentGun().NormalCamera->enabled());
        EXPECT_FALSE(CurrentGun().GunCamera->enabled());
    }
    // Share of the lower right quarter in the rifle's dark metal (what the rig's weapon view shows).
    static float RifleShare(const engine::PixelImage& image) {
        int n = 0;
        int all = 0;
        for (int y = 0; y < image.height * 35 / 100; ++y) {
            for (int x = image.width * 55 / 100; x < image.width * 80 / 100; ++x) {
                const Color32& c = image.pixels[static_cast<std::size_t>(y * image.width + x)];
                n += (c.r < 70 && c.g < 70 && c.b < 80) ? 1 : 0;
                ++all;
            }
        }
        return static_cast<float>(n) / static_cast<float>(all);
    }

    std::filesystem::path folder_;
};

TEST_F(BulletCameraScreenshots, TheDecisiveShotIsSeenFromTheBulletFromTheHandOverToTheImpact) {
    StartLevel("ClubHunt_Levels", 1);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    Seconds(1.0f);
    KorvelScripts::AICharacter* target = Targets().at(0);
    engine::Ref<KorvelScripts::AICharacter> alive(target);
    AimAt(AimPoint(*target));
    Seconds(0.7f);
    AimAt(AimPoint(*target));
    Fire();
    ASSERT_TRUE(State().TempData.IsActionBulletOn) << "the last target's shot goes to the bullet camera";
    engine::Ref<ActionBullet> bullet = engine::FindObjectOfType<ActionBullet>();
    ASSERT_TRUE(bullet);
    float start = engine::Time::realtimeSinceStartup();

    engine::PixelImage handOver = Shoot("bullet-hand-over.png");
    ExpectBulletView(*bullet);
    EXPECT_GT(Colours(handOver), 8);
    EXPECT_LT(RifleShare(handOver), 0.05f) << "not the rig's view with its rifle";

    ASSERT_TRUE(
        RunUntil([&] { return bullet->distanceFromTarget < bullet->startDistanceFromTarget * 0.5f; }, 10.0f));
    engine::PixelImage flight = Shoot("bullet-mid-flight.png");
    ExpectBulletView(*bullet);
    EXPECT_GT(Colours(flight), 8);

    ASSERT_TRUE(RunUntil([&] { return bullet->isHit; }, 10.0f));
    Frames(2);
    engine::PixelImage impact = Shoot("bullet-impact.png");
    ExpectBulletView(*bullet);
    EXPECT_GT(Colours(impact), 8);
    EXPECT_TRUE(bullet->isMinDistanceToUnparentCameraReached) << "the camera watches from where it was left";
    EXPECT_FALSE(alive && alive->IsAlive()) << "the bullet's own damage takes the last target";
    EXPECT_NE(handOver.pixels, impact.pixels);

    ASSERT_TRUE(RunUntil([&] { return !State().TempData.IsActionBulletOn; }, 5.0f));
    EXPECT_LT(engine::Time::realtimeSinceStartup() - start, 8.0f) << "the sequence reads in a few seconds";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(CurrentGun().NormalCamera->enabled());
}

} // namespace
} // namespace hunt::test
