/*
 * Checks that the weapon switcher, the static crossbow choice and the level orchestrator agree on
 * the gun in hand while a rig is spawned, switched, fired and destroyed. A test spawns a rig, acts
 * through the switcher or through the orchestrator's reward and level-end calls, then compares the
 * switcher's CurrentGun with the orchestrator's PlayerGun or the static GunIndex. The crossbow
 * flag and the index outlive a rig, so tests set them before spawning and the teardown puts them
 * back.
 */
#include "tests/player/RigFixture.h"

#include "player/Gun.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/PlayerHandler.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using KorvelScripts::UiGamePlay;

class GunHanddleTest : public RigFixture {
protected:
    void TearDown() override {
        // Both values are static: without the reset, a test that leaves index 1 behind would
        // choose the gun of the next test's rig.
        UiGamePlay::isCrossbowEnabled = false;
        GunHanddle::GunIndex = 0;
        RigFixture::TearDown();
    }
};

TEST_F(GunHanddleTest, FirstFrameHandsTheViewToEveryGunAndRegistersTheCameras) {
    SpawnRig();
    GunHanddle& switcher = Switcher();
    for (const engine::Ref<Gun>& gun : switcher.Guns) {
        EXPECT_TRUE(gun->NormalCamera == switcher.FPScamera);
        EXPECT_FLOAT_EQ(gun->fovTemp, switcher.FPScamera->fieldOfView());
    }
    EXPECT_TRUE(orchestrator_->FpsCamera == switcher.FPScamera);
    EXPECT_TRUE(orchestrator_->GunCamera == switcher.GunCamera);
    EXPECT_TRUE(orchestrator_->PlayerGunHandle.get() == &switcher);
    EXPECT_TRUE(orchestrator_->PlayerGun == switcher.Guns[0]) << "the rig registers its primary gun";
    EXPECT_TRUE(orchestrator_->PlayerGo == rig_);
}

TEST_F(GunHanddleTest, ANewRigKeepsTheRewardedCrossbow) {
    UiGamePlay::isCrossbowEnabled = true;
    GunHanddle::GunIndex = 1;
    SpawnRig();
    EXPECT_EQ(GunHanddle::GunIndex, 1);
    EXPECT_TRUE(Switcher().CurrentGun == Switcher().Guns[1]);
    EXPECT_TRUE(Shown(*Switcher().Guns[1]));
}

TEST_F(GunHanddleTest, AStaleCrossbowIndexOnAOneGunRigFallsBackToItsGun) {
    UiGamePlay::isCrossbowEnabled = true;
    GunHanddle::GunIndex = 1;
    // Spawned directly so that the gun list can be cut between the rig's wake and its first frame.
    // The last gun is destroyed and its entry popped, which leaves GunIndex 1 pointing past a list
    // of one; the first frame must bring it back to 0.
    engine::GameObject* rig = engine::Prefabs::Spawn("Rig_Sniper_1");
    rig_ = rig;
    GunHanddle& switcher = Switcher();
    engine::Object::DestroyImmediate(switcher.Guns.back()->gameObject());
    switcher.Guns.pop_back();
    Frames(1);
    Gun& only = *switcher.Guns.front();
    EXPECT_EQ(GunHanddle::GunIndex, 0);
    EXPECT_EQ(switcher.CurrentGun.get(), &only);
    EXPECT_TRUE(only.enabled());
    EXPECT_TRUE(Shown(only)) << "the player keeps a gun to see and fire";

    // An index far past the list must leave the only gun in hand and visible.
    switcher.SwitchGun(5);
    EXPECT_EQ(switcher.CurrentGun.get(), &only);
    EXPECT_TRUE(Shown(only));
}

TEST_F(GunHanddleTest, CrossbowRewardRegistersTheCrossbowAndTheGunRewardTheGunAgain) {
    SpawnRig();
    GunHanddle& switcher = Switcher();
    orchestrator_->OnRewardCrossbowWatched();
    EXPECT_TRUE(orchestrator_->PlayerGun == switcher.Guns[1]);
    EXPECT_TRUE(switcher.CurrentGun == switcher.Guns[1]);
    orchestrator_->OnRewardGunWatched();
    EXPECT_TRUE(orchestrator_->PlayerGun == switcher.Guns[0]);
    EXPECT_TRUE(switcher.CurrentGun == switcher.Guns[0]);
}

TEST_F(GunHanddleTest, ShootFiresOnlyWhileALiveGunIsRegistered) {
    SpawnRig();
    SetPlaying(true);
    Frames(40);
    Gun& gun = *Switcher().CurrentGun;
    // Chambering moves a cartridge from Clip to AmmoIn and keeps the sum, so only a shot lowers
    // it. With 1 + 5 = 6 loaded, a shot gives 5 whether the gun has chambered again (1 + 4) or not
    // (0 + 5).
    int loaded = gun.AmmoIn + gun.Clip;
    orchestrator_->PlayerGun.reset();
    Switcher().Shoot();
    Frames(1);
    EXPECT_EQ(gun.AmmoIn + gun.Clip, loaded);
    // UpdateGun registers the current gun with the orchestrator again, after which the same Shoot
    // call spends a cartridge.
    Switcher().UpdateGun();
    Switcher().Shoot();
    Frames(1);
    EXPECT_EQ(gun.AmmoIn + gun.Clip, loaded - 1);
}

TEST_F(GunHanddleTest, WithoutAGunEveryRequestDoesNothing) {
    SpawnRig();
    GunHanddle& switcher = Switcher();
    switcher.CurrentGun.reset();
    switcher.Shoot();
    switcher.Zoom();
    switcher.ZoomToggle();
    switcher.ZoomAdjust(1);
    switcher.Reload();
    switcher.HoldBreath(0);
    // The guns still exist in the list, so this also shows that no zoom request fell through to
    // the first of them.
    EXPECT_FALSE(switcher.Guns[0]->Zooming);
}

TEST_F(GunHanddleTest, DestroyingTheRigClearsItsRegistration) {
    SpawnRig();
    // Makes sure there is a registration to lose, or the checks after the destruction would prove
    // nothing.
    ASSERT_TRUE(orchestrator_->PlayerGo);
    engine::Object::Destroy(rig_.get());
    Frames(1);
    EXPECT_FALSE(orchestrator_->PlayerGo);
    EXPECT_FALSE(orchestrator_->PlayerGun);
    EXPECT_FALSE(orchestrator_->PlayerMachineGun);
    SpawnRig("Rig_Shotgun_1");
    EXPECT_TRUE(orchestrator_->PlayerGo == rig_) << "a later rig registers afresh";
    EXPECT_TRUE(orchestrator_->PlayerGun);
}

TEST_F(GunHanddleTest, TheCrossbowTakenMidLevelKeepsTheKilledCount) {
    SpawnRig();
    SetPlaying(true);
    main_->TempData.TargetsKilled = 2;
    orchestrator_->OnRewardCrossbowWatched();
    Frames(5); // the crossbow's first frame runs now
    EXPECT_TRUE(Switcher().CurrentGun == Switcher().Guns[1]);
    EXPECT_EQ(main_->TempData.TargetsKilled, 2);
}

TEST_F(GunHanddleTest, PassAndFailSwitchOffEveryGunOfTheRegisteredRig) {
    for (bool pass : {true, false}) {
        SCOPED_TRACE(pass ? "pass" : "fail");
        // The first pass ends the level, so the flag is cleared before the second one ends it in
        // the other way.
        orchestrator_->isLevelEnded = false;
        SpawnRig();
        SetPlaying(true);
        GunHanddle& switcher = Switcher();
        ASSERT_EQ(switcher.Guns.size(), 2u);
        // Instance names the crossbow while the primary gun is the enabled one, so switching off
        // Instance alone would leave the primary gun on. The level end has to go through the whole
        // gun list.
        ASSERT_TRUE(Gun::Instance == switcher.Guns[1]) << "the crossbow wakes last";
        ASSERT_TRUE(switcher.Guns[0]->enabled());
        if (pass) {
            orchestrator_->LevelPassed(10, 1, 10);
        } else {
            orchestrator_->LevelFailed("PlrKilled");
        }
        for (const engine::Ref<Gun>& gun : switcher.Guns) {
            EXPECT_FALSE(gun->enabled()) << gun->gameObject()->name();
        }
        engine::Object::DestroyImmediate(rig_.get());
    }
}

} // namespace
} // namespace hunt::test
