/*
 * Feeds keys, buttons, axes and raw mouse events into the input layer and checks that they reach
 * the right receiver: the motor, the view, the gun in use or the weapon switcher. Input is read as
 * frames run, so each test sets it, steps a few frames and then looks at the result. There is no
 * common set-up, since one test needs a rig altered before its first frame; each test spawns its
 * own and starts play itself.
 */
#include "tests/player/RigFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdk/FootstepSounds.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using engine::Input;
using engine::KeyCode;

class FPSInputControllerTest : public RigFixture {
protected:
    void TearDown() override {
        // Keys and axes are static and would stay held into the next test.
        Input::ResetAll();
        RigFixture::TearDown();
    }
};

TEST_F(FPSInputControllerTest, LeftShiftBoostsSteadiesTheScopeAndLengthensTheFootsteps) {
    SpawnRig();
    Settle();
    SetPlaying(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Footsteps().stepDistance, FPSInputController::kStepDistance);
    EXPECT_FLOAT_EQ(Controller().breathHolderValtarget, 1.0f);

    Input::HoldKey(KeyCode::LeftShift);
    Frames(2);
    // One key has three effects: a faster motor, longer steps and a breath target of 0.
    EXPECT_FLOAT_EQ(Motor().boostMults, 1.7f);
    EXPECT_FLOAT_EQ(Footsteps().stepDistance, 2.5f);
    EXPECT_FLOAT_EQ(Controller().breathHolderValtarget, 0.0f);

    Input::ReleaseKey(KeyCode::LeftShift);
    Frames(2);
    EXPECT_FLOAT_EQ(Footsteps().stepDistance, 2.0f);
    EXPECT_FLOAT_EQ(Controller().breathHolderValtarget, 1.0f);
    // Read shortly after the release to show that the boost fades instead of dropping: it is
    // already below 1.7 here and has to be lower still, near 1, three seconds later.
    float released = Motor().boostMults;
    EXPECT_LT(released, 1.7f);
    Seconds(3.0f);
    EXPECT_LT(Motor().boostMults, released);
    EXPECT_NEAR(Motor().boostMults, 1.0f, 0.05f) << "the boost decays back to 1";
}

TEST_F(FPSInputControllerTest, QAlternatesBetweenTheGunAndTheCrossbow) {
    SpawnRig();
    SetPlaying(true);
    GunHanddle& switcher = Switcher();
    ASSERT_EQ(switcher.Guns.size(), 2u);
    Gun& primary = *switcher.Guns[0];
    Gun& crossbow = *switcher.Guns[1];
    ASSERT_EQ(switcher.CurrentGun.get(), &primary);
    EXPECT_TRUE(primary.enabled() && Shown(primary));
    // Checks both the component and the visible model, since either could be left on without the
    // other.
    EXPECT_FALSE(crossbow.enabled() || Shown(crossbow));

    for (int press = 1; press <= 4; ++press) {
        Input::PressKey(KeyCode::Q);
        Frames(2);
        // Odd presses end on the crossbow at index 1 and even ones on the gun at index 0. Four
        // presses cover the round trip twice.
        bool onCrossbow = press % 2 == 1;
        EXPECT_EQ(GunHanddle::GunIndex, onCrossbow ? 1 : 0) << press;
        EXPECT_EQ(switcher.CurrentGun.get(), onCrossbow ? &crossbow : &primary) << press;
        EXPECT_EQ(crossbow.enabled(), onCrossbow) << press;
        EXPECT_EQ(primary.enabled(), !onCrossbow) << press;
        EXPECT_EQ(Shown(crossbow), onCrossbow) << press;
        EXPECT_EQ(Shown(primary), !onCrossbow) << press;
    }
}

TEST_F(FPSInputControllerTest, QDoesNothingOnARigWithOneGun) {
    engine::GameObject* rig = engine::Prefabs::Spawn("Rig_Sniper_1");
    // Set by hand because SpawnRig is not used; the accessor on the next line needs the rig.
    rig_ = rig;
    GunHanddle& switcher = Switcher();
    // The object is destroyed while the list still refers to it, then its entry is dropped. Both
    // happen before the first frame, so the rig starts with one gun.
    engine::Object::DestroyImmediate(switcher.Guns.back()->gameObject());
    switcher.Guns.pop_back();
    Frames(1);
    SetPlaying(true);
    Gun* only = switcher.Guns.front().get();
    for (int press = 0; press < 3; ++press) {
        Input::PressKey(KeyCode::Q);
        Frames(2);
        EXPECT_EQ(GunHanddle::GunIndex, 0);
        EXPECT_EQ(switcher.CurrentGun.get(), only);
        EXPECT_TRUE(only->enabled() && Shown(*only));
    }
}

TEST_F(FPSInputControllerTest, ZoomButtonWheelAndReloadReachTheGunInUse) {
    SpawnRig();
    SetPlaying(true);
    Frames(30);
    Gun& gun = *Switcher().CurrentGun;
    // The wheel is expected to reach index 2, which takes at least three zoom levels.
    ASSERT_GE(gun.ZoomFOVLists.size(), 3u);
    Input::PressButton("Fire2");
    Frames(2);
    EXPECT_TRUE(gun.Zooming);
    // The index goes 0, 1, 2 and back to 1, one step for each notch.
    Input::Scroll(1.0f);
    Frames(2);
    EXPECT_EQ(gun.IndexZoom, 1);
    Input::Scroll(1.0f);
    Frames(2);
    EXPECT_EQ(gun.IndexZoom, 2);
    Input::Scroll(-1.0f);
    Frames(2);
    EXPECT_EQ(gun.IndexZoom, 1);
    // The same button leaves the zoom, so it acts as a toggle.
    Input::PressButton("Fire2");
    Frames(2);
    EXPECT_FALSE(gun.Zooming);

    // The reload is recognised by the gun leaving its ready state, which proves nothing unless it
    // was ready before.
    ASSERT_EQ(gun.gunState, Gun::kReady);
    Input::PressKey(KeyCode::R);
    Frames(2);
    EXPECT_NE(gun.gunState, Gun::kReady) << "the reload has begun";
}

TEST_F(FPSInputControllerTest, LookAxesTurnTheViewAndMoveAxesDriveTheMotor) {
    SpawnRig();
    Settle();
    SetPlaying(true);
    Input::SimulateAxis("Mouse X", 1.0f);
    Input::SimulateAxis("Horizontal", 1.0f);
    Frames(10);
    EXPECT_GT(Controller().rotationX, 0.0f);
    EXPECT_GT(Motor().inputMoveDirection.magnitude(), 0.99f);
    Input::ClearSimulatedAxis("Mouse X");
    Input::ClearSimulatedAxis("Horizontal");
    Frames(2);
    EXPECT_FLOAT_EQ(Motor().inputMoveDirection.magnitude(), 0.0f);
}

TEST_F(FPSInputControllerTest, SwitchedOffTheMapperIgnoresEveryInput) {
    SpawnRig();
    Settle();
    SetPlaying(true);
    // With parentheses this is the fixture's accessor for the mapper component; followed by a
    // double colon, the name means the engine's static class. The two do not clash, because a
    // lookup before a double colon skips functions.
    Input().SetEnabled(false);
    Input::SimulateAxis("Vertical", 1.0f);
    Input::PressKey(KeyCode::Q);
    Frames(30);
    EXPECT_FLOAT_EQ(Motor().inputMoveDirection.magnitude(), 0.0f);
    EXPECT_EQ(GunHanddle::GunIndex, 0);
}

TEST_F(FPSInputControllerTest, SwitchingToTheCrossbowWhileZoomedGivesBackTheUnzoomedView) {
    SpawnRig();
    SetPlaying(true);
    Frames(30);
    GunHanddle& switcher = Switcher();
    engine::Camera& view = *switcher.FPScamera;
    // Taken before zooming, as the reference for every later comparison.
    float unzoomed = view.fieldOfView();
    Gun& primary = *switcher.Guns[0];
    Input::PressButton("Fire2");
    Seconds(1.0f);
    ASSERT_TRUE(primary.Zooming);
    // Makes sure the view really is narrowed; otherwise the checks after the switch would pass
    // without any work being done.
    ASSERT_LT(view.fieldOfView(), unzoomed - 5.0f);

    Input::PressKey(KeyCode::Q);
    Seconds(2.0f);
    Gun& crossbow = *switcher.Guns[1];
    ASSERT_EQ(switcher.CurrentGun.get(), &crossbow);
    // The crossbow's own rest value matters as well as the camera's. Had it been taken from the
    // narrowed view, the crossbow would keep returning to the zoomed field.
    EXPECT_FLOAT_EQ(crossbow.fovTemp, unzoomed);
    EXPECT_NEAR(view.fieldOfView(), unzoomed, 0.01f);
    EXPECT_FALSE(primary.Zooming) << "the gun put away drops its zoom";

    Input::PressKey(KeyCode::Q);
    Seconds(2.0f);
    EXPECT_EQ(switcher.CurrentGun.get(), &primary);
    EXPECT_FALSE(primary.Zooming);
    EXPECT_NEAR(view.fieldOfView(), unzoomed, 0.01f) << "switched back, the gun is not zoomed";
}

TEST_F(FPSInputControllerTest, AClickPressedAndReleasedWithinOneFrameFiresOneShot) {
    SpawnRig();
    SetPlaying(true);
    Frames(40);
    Gun& gun = *Switcher().CurrentGun;
    ASSERT_EQ(gun.gunState, Gun::kReady);
    int loaded = gun.AmmoIn + gun.Clip;
    auto& system = engine().Get<engine::InputSystem>();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // A copy of the press, so it names the same button and just the type differs.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    system.HandleEvent(press);
    // Both events arrive before a frame runs, so the button is already up when the game looks.
    // Reading just the held state would lose the click.
    system.HandleEvent(release);
    Frames(3);
    // Exactly one round is gone: the click is neither lost nor counted twice.
    EXPECT_EQ(gun.AmmoIn + gun.Clip, loaded - 1);
}

} // namespace
} // namespace hunt::test
