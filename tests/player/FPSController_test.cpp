/*
 * Checks how the first-person controller turns look targets, kicks, breath and move input into
 * camera and motor state. Most tests write a target straight into the controller's fields, step a
 * known number of frames and compare with the easing worked out by hand, so they depend on
 * per-frame factors. The settled, playing rig from the set-up is shared by all of them, and input
 * is cleared afterwards.
 */
#include "tests/player/RigFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/SO_MainManager.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"

#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

class FPSControllerTest : public RigFixture {
protected:
    void SetUp() override {
        SpawnRig();
        Settle();
        SetPlaying(true);
    }
    void TearDown() override {
        Input::ResetAll();
        RigFixture::TearDown();
    }
};

// Relies on the frames already run during set-up; nothing is stepped here.
TEST_F(FPSControllerTest, FirstFrameTakesTheCameraRestPoseAndWritesInfrared) {
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Infrared", 0), 1);
    EXPECT_TRUE(Controller().motor.get() == &Motor());
    EXPECT_LT(Controller().localCameraPositionTemp.magnitude(), 1e-4f) << "the camera's rest is its pivot";
}

TEST_F(FPSControllerTest, HeldLookClosesAThirdOfTheGapPerFrame) {
    FPSController& c = Controller();
    // Both values are set to zero first, so the gap is exactly 30 once the target is written.
    c.rotationX = c.rotationXtemp = 0.0f;
    c.rotationXtemp = 30.0f;
    Frames(1);
    EXPECT_NEAR(c.rotationX, 10.0f, 1e-3f);
    Frames(1);
    // The gap left is 20 and a third of it is 6.67, which brings the yaw to 16.67.
    EXPECT_NEAR(c.rotationX, 10.0f + 20.0f / 3.0f, 1e-3f);
    Frames(60);
    EXPECT_NEAR(c.rotationX, 30.0f, 1e-2f);
    Vector3 forward = c.FPSmain->transform()->forward();
    // The x part of the forward vector is the sine of the yaw, and sin 30 is 0.5.
    EXPECT_NEAR(forward.x, 0.5f, 1e-2f) << "30 degrees to the right";
}

TEST_F(FPSControllerTest, PitchStaysWithinSixtyDegreesAndYawWrapsAtAFullTurn) {
    FPSController& c = Controller();
    c.rotationYtemp = 100.0f;
    Frames(30);
    // The target itself is limited, not just the eased angle; otherwise the view would stay stuck
    // at the limit until the surplus had been undone.
    EXPECT_FLOAT_EQ(c.rotationYtemp, 60.0f);
    EXPECT_LE(c.rotationY, 60.0f);
    c.rotationYtemp = -100.0f;
    Frames(30);
    EXPECT_GE(c.rotationY, -60.0f);

    c.rotationX = 359.0f;
    c.rotationXtemp = 420.0f;
    // A third of the gap of 61 would take the yaw to about 379.3, past a full turn, so the angle
    // and its target both restart from 0. Resetting just one would make the view spin back.
    Frames(1);
    EXPECT_FLOAT_EQ(c.rotationX, 0.0f);
    EXPECT_FLOAT_EQ(c.rotationXtemp, 0.0f);
}

// One turn is added or removed before clamping: -400 becomes -40, and -370 becomes -10, inside the
// limits of 60. 70 needs no wrap and is clamped to 60.
TEST_F(FPSControllerTest, ClampAngleWrapsOnceThenClamps) {
    const struct {
        float angle, min, max, expected;
    } cases[] = {{-400.0f, -360.0f, 360.0f, -40.0f},
                 {400.0f, -360.0f, 360.0f, 40.0f},
                 {70.0f, -60.0f, 60.0f, 60.0f},
                 {-370.0f, -60.0f, 60.0f, -10.0f},
                 {30.0f, -60.0f, 60.0f, 30.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

// Each frame keeps 95 percent of the kick: 10, then 9.5, then 9.025.
TEST_F(FPSControllerTest, AKickDecaysByAFifthOfATenthPerFrame) {
    Controller().stunY = 10.0f;
    Frames(1);
    EXPECT_NEAR(Controller().stunY, 9.5f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Controller().stunY, 9.025f, 1e-4f);
}

TEST_F(FPSControllerTest, MoveInputIsSquaredAndTurnsWithTheView) {
    FPSController& c = Controller();
    c.Move({1.0f, 0.0f, 1.0f});
    // The raw diagonal is about 1.41 long; its length is held to 1, so walking diagonally is no
    // faster.
    EXPECT_NEAR(Motor().inputMoveDirection.magnitude(), 1.0f, 1e-5f);
    c.Move({0.5f, 0.0f, 0.0f});
    // Half deflection gives 0.5 x 0.5 = 0.25, while the direction field checked next keeps the
    // unsquared input.
    EXPECT_NEAR(Motor().inputMoveDirection.magnitude(), 0.25f, 1e-5f);
    EXPECT_TRUE(c.direction == Vector3(0.5f, 0.0f, 0.0f));

    // Setting the angle and its target together leaves no gap to ease, so the view is at 90
    // degrees at once.
    c.rotationX = c.rotationXtemp = 90.0f;
    Frames(1);
    c.Move({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(Motor().inputMoveDirection.x, 1.0f, 1e-3f) << "forward is the view's forward";
    EXPECT_NEAR(Motor().inputMoveDirection.z, 0.0f, 1e-3f);
}

TEST_F(FPSControllerTest, HoldingTheBoostKeyFadesTheScopeSwayAndReleasingBringsItBack) {
    Gun& gun = *Switcher().CurrentGun;
    Frames(30);
    gun.Zooming = true;
    Frames(2);
    ASSERT_TRUE(Controller().Noise);
    Input::HoldKey(KeyCode::LeftShift);
    Frames(4); // the key, then the breath target, then a tenth of the gap per frame
    EXPECT_LT(Controller().breathHolderVal, 0.8f);
    Frames(40);
    // Losing a tenth per frame, 40 frames leave 0.9 to the power of 40, about 0.015 of the value.
    EXPECT_LT(Controller().breathHolderVal, 0.02f);
    Input::ReleaseKey(KeyCode::LeftShift);
    Frames(40);
    EXPECT_GT(Controller().breathHolderVal, 0.98f);
}

TEST_F(FPSControllerTest, DuringTheBulletCameraTheLookHoldsWhileTheBobGoesOn) {
    FPSController& c = Controller();
    // A roll is set beforehand so that something visible has to change while the look is held.
    c.localCameraRotationOffset = {0.0f, 0.0f, 20.0f};
    main_->TempData.IsActionBulletOn = true;
    c.rotationXtemp = 45.0f;
    float before = c.rotationX;
    Frames(10);
    EXPECT_FLOAT_EQ(c.rotationX, before);
    EXPECT_LT(c.localCameraRotationOffset.z, 20.0f) << "the roll still recovers";
    main_->TempData.IsActionBulletOn = false;
    Frames(10);
    // The target of 45 was kept during the hold, so the yaw moves toward it as soon as the flag
    // drops.
    EXPECT_GT(c.rotationX, before + 10.0f);
}

TEST_F(FPSControllerTest, HideGunSwitchesTheWeaponCamera) {
    // The argument is the camera's new enabled state: false hides the weapon and true shows it.
    Controller().HideGun(false);
    EXPECT_FALSE(Controller().GunView->enabled());
    Controller().HideGun(true);
    EXPECT_TRUE(Controller().GunView->enabled());
}

TEST_F(FPSControllerTest, AClimbBoostVolumeRaisesTheSlopeLimitWhileTheRigIsInside) {
    // The object gets nothing but this name and a trigger box, so the name is what tells it from
    // other triggers.
    engine::GameObject* volume = engine::GameObject::Create("climbBoost");
    volume->transform()->SetPosition({0.0f, 1.0f, 6.0f});
    volume->AddComponent<engine::BoxCollider>(Vector3{4.0f, 4.0f, 4.0f})->SetIsTrigger(true);
    Frames(2);
    ASSERT_FLOAT_EQ(Body().slopeLimit(), 45.0f);
    Input::SimulateAxis("Vertical", 1.0f);
    bool raised = false;
    for (int i = 0; i < 120 && !raised; ++i) {
        Frames(1);
        // Polled each frame because the limit is raised just while the rig is inside; a single
        // later reading could miss it.
        raised = Body().slopeLimit() == 65.0f;
    }
    EXPECT_TRUE(raised);
    Seconds(2.0f);
    EXPECT_GT(Position().z, 9.0f);
    EXPECT_FLOAT_EQ(Body().slopeLimit(), 45.0f) << "leaving the volume restores the limit";
}

} // namespace
} // namespace hunt::test
