/*
 * Drives the player rig with simulated input and measures what the motor makes of it: speed, jump
 * height, fall speed and sliding. Each test starts from a settled rig with cleared input, switches
 * the level to playing where movement is wanted, then steps frames and samples position or
 * velocity. The expected figures are the motor's tuning, so changing that tuning means changing
 * them here too.
 */
#include "tests/player/RigFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hunt::test {
namespace {

using engine::Input;
using engine::Vector3;

class CharacterMotorTest : public RigFixture {
protected:
    void SetUp() override {
        SpawnRig();
        Settle();
        Input::ResetAll();
    }
    void TearDown() override {
        // Simulated axes and held buttons are static state; left set, they would drive the rig of
        // the next test.
        Input::ResetAll();
        RigFixture::TearDown();
    }
};

TEST_F(CharacterMotorTest, WithTheLevelNotPlayingTheRigNeitherMovesLooksNorFires) {
    SetPlaying(false);
    Vector3 start = Position();
    engine::Quaternion look = Controller().FPSmain->transform()->localRotation();
    Gun& gun = *Switcher().CurrentGun;
    // The sum stays the same when rounds only move between the two counts, so a drop means a shot
    // was fired.
    int loaded = gun.AmmoIn + gun.Clip;
    Input::SimulateAxis("Vertical", 1.0f);
    Input::SimulateAxis("Mouse X", 5.0f);
    Input::HoldButton("Fire1");
    Input::HoldButton("Jump");
    Seconds(1.0f);
    EXPECT_LT((Position() - start).magnitude(), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(Controller().FPSmain->transform()->localRotation(), look), 1e-3f);
    EXPECT_EQ(gun.AmmoIn + gun.Clip, loaded);
}

TEST_F(CharacterMotorTest, FullForwardInputReachesSpeedFiveInAboutASixthOfASecond) {
    SetPlaying(true);
    Input::SimulateAxis("Vertical", 1.0f);
    Frames(1); // the input reaches the motor
    float elapsed = 0.0f;
    // The loop stops just short of 5 to avoid waiting on rounding, and gives up after one second
    // if the speed is never reached.
    while (HorizontalSpeed() < 4.99f && elapsed < 1.0f) {
        Frames(1);
        elapsed += 1.0f / 60.0f;
    }
    // Gaining 30 units per second each second, speed 5 takes 5 / 30 = 0.167 seconds, or 10 frames.
    // The tolerance allows about two frames either way.
    EXPECT_NEAR(elapsed, 5.0f / 30.0f, 0.04f);
    Seconds(0.5f);
    EXPECT_NEAR(HorizontalSpeed(), 5.0f, 0.01f) << "never faster than the forward limit";
    EXPECT_GT(Position().z, 1.0f) << "forward is the view's forward";
}

TEST_F(CharacterMotorTest, HeldJumpPeaksAtAboutOneAndAHalfUnits) {
    SetPlaying(true);
    float ground = Position().y;
    Input::HoldButton("Jump");
    float peak = ground;
    // The peak is sampled over 90 frames, 1.5 seconds, since the height has to be caught while the
    // rig is in the air.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        peak = std::max(peak, Position().y);
    }
    EXPECT_NEAR(peak - ground, 1.45f, 0.1f);
    Input::ReleaseButton("Jump");
    Seconds(1.5f);
    EXPECT_TRUE(Motor().grounded);
    EXPECT_NEAR(Position().y, ground, 0.05f);
}

TEST_F(CharacterMotorTest, TappedJumpIsLowerThanAHeldOne) {
    SetPlaying(true);
    float ground = Position().y;
    Input::PressButton("Jump", 3);
    float peak = ground;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        peak = std::max(peak, Position().y);
    }
    EXPECT_GT(peak - ground, 0.5f);
    // The bound lies below 1.35, the lowest peak the held jump may have, so the two ranges cannot
    // overlap.
    EXPECT_LT(peak - ground, 1.1f);
}

TEST_F(CharacterMotorTest, ALongFallNeverExceedsAVerticalSpeedOfTwenty) {
    SetPlaying(true);
    // At no more than 20 units per second, the 300 frames cover at most 100 units, so from this
    // height the rig is still falling when the loop ends.
    rig_->transform()->SetPosition({0.0f, 300.0f, 0.0f});
    Motor().SetVelocity(Vector3::zero);
    float fastest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // Falling is negative velocity, so the smallest value is the fastest fall.
        fastest = std::min(fastest, Motor().movement.velocity.y);
    }
    EXPECT_GE(fastest, -20.0f - 1e-3f);
    // Together with the line above this brackets the result: the cap is neither passed nor left
    // unreached.
    EXPECT_LE(fastest, -19.9f) << "the fall reaches its cap";
}

TEST_F(CharacterMotorTest, SlidesDownGroundSteeperThanTheSlopeLimitOnly) {
    ASSERT_FLOAT_EQ(Body().slopeLimit(), 45.0f);
    const struct {
        float degrees;
        // One angle on each side of the 45-degree limit asserted above.
        bool slides;
    } cases[] = {{50.0f, true}, {35.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        // A slope rising toward +X, high above the flat ground.
        engine::GameObject* slope = engine::GameObject::Create("Slope");
        slope->transform()->SetPosition({50.0f, 10.0f, 0.0f});
        slope->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, c.degrees));
        slope->AddComponent<engine::BoxCollider>(Vector3{40.0f, 1.0f, 10.0f});
        rig_->transform()->SetPosition({50.0f, 12.2f, 0.0f});
        // Clears the speed left by the previous case, which would otherwise carry into this one.
        Motor().SetVelocity(Vector3::zero);
        SetPlaying(true);
        // Gives the rig time to come down onto the slope before the starting point is taken.
        Frames(10);
        float startX = Position().x;
        Seconds(0.5f);
        EXPECT_EQ(Motor().IsSliding(), c.slides);
        if (c.slides) {
            // The slope rises toward +X, so sliding down it lowers x.
            EXPECT_LT(Position().x, startX - 1.0f) << "it slides down the slope";
            EXPECT_LE(HorizontalSpeed(), 15.0f + 1e-3f);
        } else {
            EXPECT_NEAR(Position().x, startX, 0.05f) << "walkable ground holds the rig";
        }
        // Destroyed at once, because the next case puts its slope in the same place.
        engine::Object::DestroyImmediate(slope);
    }
}

} // namespace
} // namespace hunt::test
