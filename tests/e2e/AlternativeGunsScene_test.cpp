/*
 * Plays the alternative guns' scene with simulated buttons, keys and mouse axes, then reads the
 * outcome from the weapons, the deer and the rendered picture. Open() has to come first in each
 * test, because it loads the scene and finds the objects that the helpers and checks use. The
 * aiming helper works as a feedback loop: it measures the error, moves the mouse, lets the view
 * settle and measures again. The tests then cover the first gun's controls, the round trip through
 * all three weapons, and the look of the scene with and without the scope.
 */
#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "content/scenes/AlternativeGunsBench.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/scenes/SceneManager.h"
#include "framework/MainManager.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "player/BackupGun.h"
#include "player/FPSController.h"
#include "player/Gun1.h"
#include "player/WeaponHandler.h"
#include "player/WeaponSkinHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace hunt::test {
namespace {

using content::scenes::AlternativeGunsBench;
using engine::Input;
using engine::Vector3;

// The alternative guns' test scene (build index 91), played through the touch controls only.
class AlternativeGunsScene : public HuntFixture {
protected:
    // The manager gets a frame to start before the scene is loaded, and the scene gets three more
    // before its objects are looked up.
    void Open() {
        engine::GameObject::Create("Boot")->AddComponent<KorvelScripts::MainManager>();
        Frames(1);
        engine::SceneManager::LoadScene(91);
        Frames(3);
        bench_ = engine::FindObjectOfType<AlternativeGunsBench>();
        ASSERT_NE(bench_, nullptr);
        ASSERT_EQ(bench_->weapons.size(), 3u);
        // The bench's order matters: Gun1, BackupGun, WeaponHandler is also the order in which Q
        // hands them out. A weapon of another type casts to null and is caught by the assertion
        // below.
        gun1_ = dynamic_cast<Gun1*>(bench_->weapons[0].get());
        backup_ = dynamic_cast<BackupGun*>(bench_->weapons[1].get());
        handler_ = dynamic_cast<WeaponHandler*>(bench_->weapons[2].get());
        ASSERT_TRUE(gun1_ != nullptr && backup_ != nullptr && handler_ != nullptr);
        deer_ = engine::FindObjectOfType<KorvelScripts::AICharacter>();
        ASSERT_NE(deer_, nullptr);
        // Aim is measured on Gun1's camera, and the tests call the aiming helper while that gun is
        // in hand.
        view_ = gun1_->NormalCamera.get();
        Seconds(1.0f); // the weapon rises into view
    }

    // How far the view points off `point`: yaw and pitch in degrees.
    void AimError(const Vector3& point, float& yaw, float& pitch) const {
        Vector3 forward = view_->transform()->forward();
        Vector3 wanted = (point - view_->transform()->position()).normalized();
        // Headings are taken on the ground plane, with zero along +z. Facing (0, 0, 1) with the
        // target toward (1, 0, 1) gives a yaw of 45. DeltaAngle takes the short way round, so
        // going from 170 to -170 is 20 degrees and not -340.
        yaw = engine::Mathf::DeltaAngle(std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg,
                                        std::atan2(wanted.x, wanted.z) * engine::Mathf::Rad2Deg);
        // For a unit vector the arcsine of y is its elevation, which is why `wanted` is
        // normalized. A positive result means the point lies above the view.
        pitch = (std::asin(wanted.y) - std::asin(forward.y)) * engine::Mathf::Rad2Deg;
    }

    // Turns the view toward `point` with the mouse axes, as a player does: a small move, a look at
    // where the view went, the next move, until it points there.
    void AimWithTheMouse(const Vector3& point) {
        FPSController& look = *bench_->controller;
        // The direction of each axis is not assumed: both start positive and are turned round if
        // the view answers the wrong way.
        float yawSign = 1.0f;
        float pitchSign = 1.0f;
        // Sixteen moves at most. Running out raises no failure here, so a poor aim shows up in the
        // caller's own checks.
        for (int move = 0; move < 16; ++move) {
            float yaw = 0.0f;
            float pitch = 0.0f;
            AimError(point, yaw, pitch);
            if (std::fabs(yaw) < 0.1f && std::fabs(pitch) < 0.1f) {
                return;
            }
            // Divides the error by the look speed to get the axis value. With 10 degrees to go, a
            // sensitivity of 5 and a multiplier of 0.5, the axis is set to 4.
            Input::SimulateAxis("Mouse X", yawSign * yaw / (look.sensitivityX * look.sensitivityXMult));
            Input::SimulateAxis("Mouse Y", pitchSign * pitch / (look.sensitivityY * look.sensitivityYMult));
            // The axis is held for a single frame and then cleared; left set, it would go on
            // turning the view during the wait.
            Frames(1);
            Input::ClearSimulatedAxis("Mouse X");
            Input::ClearSimulatedAxis("Mouse Y");
            // Lets the view come to rest, since an error measured in mid-turn could flip a sign
            // that was right.
            Frames(40);
            float yawAfter = 0.0f;
            float pitchAfter = 0.0f;
            AimError(point, yawAfter, pitchAfter);
            // A move that made the error worse went the wrong way round.
            if (std::fabs(yawAfter) > std::fabs(yaw) + 0.05f) {
                // From 10 degrees off, a move the wrong way ends near 20. That is past the 0.05
                // margin, so the next move goes the other way. The margin keeps tiny leftovers
                // from flipping the sign.
                yawSign = -yawSign;
            }
            if (std::fabs(pitchAfter) > std::fabs(pitch) + 0.05f) {
                pitchSign = -pitchSign;
            }
        }
    }

    Vector3 Chest() const { return AimPoint(*deer_); }

    // These pointers are null until Open() has run. They refer to objects of the loaded scene and
    // do not own them.
    AlternativeGunsBench* bench_ = nullptr;
    Gun1* gun1_ = nullptr;
    BackupGun* backup_ = nullptr;
    WeaponHandler* handler_ = nullptr;
    KorvelScripts::AICharacter* deer_ = nullptr;
    engine::Camera* view_ = nullptr;
};

} // namespace

TEST_F(AlternativeGunsScene, Gun1FiresZoomsAndReloadsThroughTheControls) {
    Open();
    ASSERT_EQ(bench_->Current(), gun1_);
    EXPECT_FALSE(backup_->gameObject()->activeSelf());
    EXPECT_FALSE(handler_->gameObject()->activeSelf());
    AimWithTheMouse(Chest());
    float health = deer_->currentHealth;
    // Both counters are added up, so a round that passes from one to the other is not mistaken for
    // a shot.
    int rounds = gun1_->AmmoIn + gun1_->Clip;

    Input::HoldButton("Fire1");
    Seconds(1.0f);
    Input::ReleaseButton("Fire1");
    // With 0.6 s between shots, one second of held fire gives a shot at the start and one at about
    // 0.6 s; the third would come at 1.2 s, after the release.
    EXPECT_EQ(gun1_->AmmoIn + gun1_->Clip, rounds - 2) << "held fire: one shot per fire interval (0.6 s)";
    EXPECT_LT(deer_->currentHealth, health) << "the shots struck the deer";

    Input::PressButton("Fire2");
    Frames(2);
    ASSERT_TRUE(gun1_->Zooming);
    // The field of view needs time to reach the first zoom step, so it is compared after a second
    // and with a tolerance.
    Seconds(1.0f);
    EXPECT_NEAR(view_->fieldOfView(), gun1_->ZoomFOVLists.at(0), 0.5f);
    EXPECT_TRUE(gun1_->CrosshairZoom->activeSelf()) << "the scope overlay";
    // One notch of the wheel moves from zoom step 0 to step 1.
    Input::Scroll(1.0f);
    Frames(2);
    EXPECT_EQ(gun1_->IndexZoom, 1);
    // The same button leaves the zoom, and the overlay has to go with it.
    Input::PressButton("Fire2");
    Seconds(1.0f);
    EXPECT_FALSE(gun1_->Zooming);
    EXPECT_FALSE(gun1_->CrosshairZoom->activeSelf());

    Input::PressKey(engine::KeyCode::R);
    // Looks in while the reload is still under way, when the clip is empty; the wait below then
    // needs both a full clip and a gun that is ready again.
    Frames(2);
    EXPECT_EQ(gun1_->Clip, 0) << "the reload throws the magazine away";
    EXPECT_TRUE(
        RunUntil([&] { return gun1_->gunState == GunBase::kReady && gun1_->Clip == gun1_->ClipSize; }, 5.0f));
}

TEST_F(AlternativeGunsScene, QTakesTheBackupGunThenTheDataDrivenWeaponWhichReloadsRoundByRound) {
    Open();
    AimWithTheMouse(Chest());

    // Each press of Q moves one place along the bench's list, so the third press in this test
    // comes back to Gun1.
    Input::PressKey(engine::KeyCode::Q);
    Frames(2);
    ASSERT_EQ(bench_->Current(), backup_);
    EXPECT_FALSE(gun1_->gameObject()->activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(BackupGun::Instance.get(), backup_) << "its first frame came when it came to hand";
    EXPECT_FALSE(backup_->Shell) << "no shells, ever";
    EXPECT_FALSE(backup_->MuzzleFX) << "no muzzle flashes, ever";
    int rounds = backup_->AmmoIn + backup_->Clip;
    Fire();
    EXPECT_EQ(backup_->AmmoIn + backup_->Clip, rounds - 1);

    Input::PressKey(engine::KeyCode::Q);
    Frames(2);
    ASSERT_EQ(bench_->Current(), handler_);
    auto* skins = handler_->GetComponent<WeaponSkinHandler>();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->soMainManager.get(), KorvelScripts::SO_MainManager::Instance())
        << "the skin switch was told the equipped skin";
    Seconds(1.0f);
    // Firing dry proves nothing about the reload unless the clip starts full.
    ASSERT_EQ(handler_->ammoLoaded, handler_->dynamicProperties.AmmoPerClip);
    auto* casings = engine::Resources::Load<KorvelScripts::SO_PoolObject>("Pool_HandlerShell");

    Input::HoldButton("Fire1");
    // No reload key is pressed: the empty clip has to start it. The long limit leaves time to fire
    // the whole clip at the weapon's own rate.
    ASSERT_TRUE(RunUntil([&] { return handler_->isReloading; }, 20.0f)) << "fired dry, it reloads";
    // Let go before the refill is checked, so that held fire cannot use up rounds as they go in.
    Input::ReleaseButton("Fire1");
    EXPECT_EQ(handler_->ammoLoaded, 0);
    EXPECT_GT(casings->ActiveGos.size(), 0u) << "the bolt threw casings";
    EXPECT_TRUE(RunUntil([&] { return !handler_->isReloading; }, 15.0f));
    EXPECT_EQ(handler_->ammoLoaded, handler_->dynamicProperties.AmmoPerClip)
        << "round by round to a full clip";

    Input::PressKey(engine::KeyCode::Q);
    Frames(2);
    EXPECT_EQ(bench_->Current(), gun1_) << "and back to the first";
}

TEST_F(AlternativeGunsScene, Screenshot) {
    // The window has to exist before the scene is opened, and a machine that cannot provide one
    // skips the test instead of failing it.
    if (!OpenWindow()) {
        GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
    }
    Open();
    AimWithTheMouse(Chest() + Vector3(-1.5f, 0.8f, 0.0f));
    auto folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    auto colours = [](const engine::PixelImage& frame) {
        std::set<std::uint32_t> seen;
        // Samples every 97th pixel to stay quick. Red, green and blue are packed into one number,
        // so (1, 2, 3) becomes 66051; alpha is ignored.
        for (std::size_t i = 0; i < frame.pixels.size(); i += 97) {
            const engine::Color32& c = frame.pixels[i];
            seen.insert((static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) |
                        c.b);
        }
        return seen.size();
    };
    engine::PixelImage frame = Screenshot(folder / "alternative-guns.png");
    ASSERT_GT(frame.width, 0);
    EXPECT_GT(colours(frame), 50u) << "more than a flat picture";

    Input::PressButton("Fire2");
    Seconds(1.0f);
    ASSERT_TRUE(gun1_->CrosshairZoom->activeSelf());
    engine::PixelImage zoomed = Screenshot(folder / "alternative-guns-zoomed.png");
    EXPECT_GT(colours(zoomed), 20u);
    // Pixel 40 of the row a quarter of the way through the image. Dividing the height first keeps
    // the index on a row start: 640 by 360 gives 90 * 640 + 40 = 57640.
    const engine::Color32& middleLeft =
        zoomed.pixels[static_cast<std::size_t>(zoomed.height / 4 * zoomed.width + 40)];
    // The three channels add up to at most 765, so below 120 means about 40 each, close to black.
    EXPECT_LT(middleLeft.r + middleLeft.g + middleLeft.b, 120) << "the scope overlay's dark side";
}

} // namespace hunt::test
