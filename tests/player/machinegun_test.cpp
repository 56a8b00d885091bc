/*
 * Plays the machine-gun rig by simulated input and checks how its parts work together: the weapon
 * counts rounds and reloads, the firer casts the rays and deals damage, the selector keeps the
 * reserve, and the look script takes the recoil. Most checks step a set number of frames at 60 a
 * second and compare ammunition, health or spawned effects before and after. The last three tests
 * concern the shot at the mission's final target, which may hand the rig over to a bullet camera.
 * They differ in distance or device class, which decides whether that flight starts.
 */
#include "tests/player/MachineGunFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/ActionBullet.h"
#include "player/FPSInputController.h"
#include "player/camerarotate.h"
#include "player/machinegun.h"
#include "player/raycastfire.h"
#include "player/weaponselector.h"
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hunt::test {
namespace {

using engine::Input;
using engine::Vector3;
using KorvelScripts::AICharacter;

// Adds the setup for a decisive shot: one kill missing, no spread, and a wolf that survives the
// hit so its lost health can be measured.
class MachineGunTest : public MachineGunFixture {
protected:
    // The mission's last wolf, hardy, with the centre of its chest `distance` ahead on the still gun's
    // centre ray.
    AICharacter* LastWolfAhead(float distance) {
        Gun().spreadNormal = 0.0f;
        // One short of the level's total, which makes the next kill the last one.
        main_->TempData.TargetsKilled = main_->SelectedSoLevel()->TotalAnimalsCount() - 1;
        AICharacter* wolf = SpawnWolf({0.0f, 0.0f, distance + 2.0f});
        // Moves the wolf so that its chest lies on the ray; the spawn point two units farther back
        // is only a rough start.
        PutOnCentreRay(wolf, "Chest", distance);
        wolf->maxHealth = wolf->currentHealth = kHardy;
        return wolf;
    }

    static constexpr float kHardy = 10000.0f;
};

TEST_F(MachineGunTest, TheRigRegistersItsMachineGunAndStoresTheReserve) {
    EXPECT_TRUE(Gun().gameObject()->activeSelf());
    EXPECT_EQ(orchestrator_->PlayerMachineGun.get(), &Gun());
    EXPECT_FALSE(orchestrator_->PlayerGun);
    EXPECT_EQ(raycastfire::Instance.get(), &Firer());
    EXPECT_EQ(Gun().clipSize, 20);
    ASSERT_EQ(Selector().WeaponsAmmo.size(), 1u);
    EXPECT_EQ(Selector().WeaponsAmmo[0], 200);
    EXPECT_FLOAT_EQ(Firer().damage, Gun().damage);
}

TEST_F(MachineGunTest, ASecondRigShowsItsWeaponAfterHalfASecondAndThatWeaponRemovesItself) {
    // Taken before SpawnRig, because rig_ refers to the second rig afterwards.
    machinegun* first = &Gun();
    SpawnRig("Rig_MachineGun_1", {5.0f, 1.2f, 0.0f});
    // `true` includes inactive children; the weapon is still hidden, and a plain search would miss
    // it.
    machinegun* second = rig_->GetComponentInChildren<machinegun>(true);
    ASSERT_NE(second, nullptr);
    // Checks at 0.3 s and 0.6 s bracket the half second.
    Seconds(0.3f);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    Seconds(0.3f);
    // Shown, and gone: the scene already has its machine gun.
    EXPECT_EQ(rig_->GetComponentInChildren<machinegun>(true), nullptr);
    EXPECT_EQ(machinegun::_Instance.get(), first);
}

TEST_F(MachineGunTest, HoldingFireShootsAtTheFireClipsRateAndEmptiesTheMagazineIntoAReload) {
    Gun().spreadNormal = 0.0f;
    HoldFire(60);
    // One shot per fire clip of 0.1 s played at 1.1x: about ten in a second.
    int fired = 20 - Gun().currentammo;
    EXPECT_GE(fired, 8);
    EXPECT_LE(fired, 12);
    // At about ten rounds a second the 20 in the magazine run out near the end of this second
    // hold, and the reload starts without a button press.
    HoldFire(60);
    EXPECT_TRUE(Gun().isreloading);
    // The full reload clip lasts 2 s: the magazine is full after 0.7 s, the weapon ready after 2 s.
    Seconds(0.8f);
    EXPECT_EQ(Gun().currentammo, 20);
    // 200 in reserve less the 20 loaded; the selector's copy has to follow.
    EXPECT_EQ(Gun().ammo, 180);
    EXPECT_EQ(Selector().WeaponsAmmo[0], 180);
    EXPECT_TRUE(Gun().isreloading);
    Seconds(1.4f);
    EXPECT_FALSE(Gun().isreloading);
    EXPECT_TRUE(Gun().canaim);
}

TEST_F(MachineGunTest, AReloadTakesTheClipThatTheMagazineCallsForAndKeepsNoRoundsLeft) {
    struct Case {
        int magazine, reserve;
        int wantMagazine, wantReserve;
        float clipSeconds;
    };
    // Rounds still in the magazine are lost: 3 with 100 in reserve become 20 and 80, not 20 and
    // 83. A reserve below the clip size goes in whole, so 4 become 4 and 0.
    const Case cases[] = {
        {3, 100, 20, 80, 2.6f}, // few rounds left: the second clip
        {10, 100, 20, 80, 2.0f},
        {0, 4, 4, 0, 2.6f}, // a small reserve: the second clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magazine << " in the magazine, " << c.reserve << " in reserve");
        // Longer than either reload clip, so no earlier action is still running when the counts
        // are set.
        Seconds(3.0f);
        Gun().currentammo = c.magazine;
        Gun().ammo = c.reserve;
        Input::PressButton("Reload");
        Frames(2);
        ASSERT_TRUE(Gun().isreloading);
        // The magazine fills at 35% of the clip: 0.91 s of 2.6 s, or 0.7 s of 2.0 s. The remaining
        // waits stop just before the clip's end and then pass it.
        Seconds(c.clipSeconds * 0.35f + 0.05f);
        EXPECT_EQ(Gun().currentammo, c.wantMagazine);
        EXPECT_EQ(Gun().ammo, c.wantReserve);
        Seconds(c.clipSeconds * 0.65f - 0.1f);
        EXPECT_TRUE(Gun().isreloading);
        Seconds(0.1f);
        EXPECT_FALSE(Gun().isreloading);
    }
}

TEST_F(MachineGunTest, WithNothingLeftTheTriggerClicksAndFiresNothing) {
    Gun().currentammo = 0;
    Gun().ammo = 0;
    // Gives the weapon a frame to see the empty counts before the trigger is pulled.
    Frames(1);
    Input::HoldButton("Fire1");
    // Fire is simulated as both button and axis, so both have to be released below.
    Input::SimulateAxis("Fire1", 1.0f);
    Frames(10);
    EXPECT_FALSE(Gun().canfire);
    EXPECT_FALSE(Gun().canreload);
    EXPECT_TRUE(Gun().myAudioSource->isPlaying());
    EXPECT_EQ(Gun().myAudioSource->clip.get(), Gun().emptySound.get());
    Input::ReleaseButton("Fire1");
    Input::ClearSimulatedAxis("Fire1");
    Frames(2);
    // The trigger held on an empty weapon blocked reloading; releasing it lifts that, yet the
    // magazine stays at 0 because the reserve is empty too.
    EXPECT_TRUE(Gun().canreload);
    EXPECT_EQ(Gun().currentammo, 0);
}

TEST_F(MachineGunTest, EachRayOnABodyPartDealsTheDamageTimesTheMultiplier) {
    Gun().spreadNormal = 0.0f;
    AICharacter* wolf = SpawnWolf({0.0f, 0.0f, 15.0f});
    PutOnCentreRay(wolf, "Chest", 12.0f);
    // Read from the body part, so the expected damage follows the prefab's value.
    float multiplier = Zone(wolf, "Chest")->damageMultiplier;
    wolf->maxHealth = wolf->currentHealth = 10000.0f;
    Frames(1);
    int before = Gun().currentammo;
    HoldFire(1);
    // Exactly one round must have left, or the damage below would be a multiple of the expected
    // amount.
    ASSERT_EQ(Gun().currentammo, before - 1);
    EXPECT_FLOAT_EQ(wolf->currentHealth, 10000.0f - Gun().damage * multiplier);
    EXPECT_EQ(Count("Vfx_BloodSplat(Clone)"), 1);
}

TEST_F(MachineGunTest, SpreadRaysStayInsideTheInaccuracyConeAndLeaveDecals) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition(View().transform()->position() + Vector3(0.0f, 0.0f, 10.0f));
    wall->AddComponent<engine::BoxCollider>(Vector3{40.0f, 40.0f, 0.2f});
    // The wall was made in this frame; the rays need its collider in place before the first shot.
    engine::Physics::SyncTransforms();
    Firer().inaccuracy = 0.08f;
    for (int i = 0; i < 40; ++i) {
        // Called on the firer directly, past the weapon's magazine: 40 shots are twice what it
        // holds.
        Firer().firebullet();
    }
    int decals = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
        if (t->gameObject()->name() != "Vfx_BulletHole(Clone)") {
            continue;
        }
        ++decals;
        EXPECT_EQ(t->parent(), wall->transform());
        // The wall is 0.2 thick and centred 10 m ahead, so its near face, where the decals sit, is
        // at 9.9 m.
        Vector3 offset = t->position() - (View().transform()->position() + Vector3(0.0f, 0.0f, 9.9f));
        // Each of the two sideways parts is at most the spread, at ten metres about 0.8 m.
        EXPECT_LE(std::abs(offset.x), 0.85f);
        EXPECT_LE(std::abs(offset.y), 0.85f);
    }
    // One decal for each call: no ray missed the wall and none left two.
    EXPECT_EQ(decals, 40);
}

TEST_F(MachineGunTest, CasingsAreThrownAndGoneAfterTwoSeconds) {
    HoldFire(1);
    Frames(2);
    EXPECT_EQ(Count("Vfx_MachineGunShell(Clone)"), 1);
    Seconds(2.1f);
    EXPECT_EQ(Count("Vfx_MachineGunShell(Clone)"), 0);
}

TEST_F(MachineGunTest, EachShotKicksTheLookUpByRecoilTimesFrameTimeTimesTwenty) {
    float before = Look().rotationY;
    HoldFire(1);
    // The frame time is 1/60 s, so the kick comes to a third of `recoil`.
    float kick = Gun().recoil * (1.0f / 60.0f) * 20.0f;
    // Only the idle sway of a hundredth of a degree per frame moves it besides the kick.
    EXPECT_NEAR(Look().rotationY - before, kick, 0.05f);
}

TEST_F(MachineGunTest, TheDecisiveShotFliesTheBulletCameraAndGivesTheRigBack) {
    AICharacter* wolf = LastWolfAhead(18.0f);
    HoldFire(1);
    ASSERT_NE(engine::FindObjectOfType<ActionBullet>(), nullptr);
    EXPECT_TRUE(raycastfire::isSlowMoTrue);
    EXPECT_TRUE(Firer().ActionSlowMotion);
    EXPECT_TRUE(main_->TempData.IsActionBulletOn);
    // Input() is the fixture's accessor, while Input:: names the engine class: name lookup before
    // `::` ignores functions.
    EXPECT_FALSE(Input().enabled());
    EXPECT_FALSE(View().enabled());
    // Holding the trigger during the flight starts no second bullet camera.
    Input::HoldButton("Fire1");
    // At most 20 s of frames; the check after the loop tells a finished flight from one that ran
    // out of frames.
    for (int i = 0; i < 1200 && engine::FindObjectOfType<ActionBullet>() != nullptr; ++i) {
        Frames(1);
        EXPECT_LE(engine::FindObjectsOfType<ActionBullet>().size(), 1u);
    }
    Input::ReleaseButton("Fire1");
    ASSERT_EQ(engine::FindObjectOfType<ActionBullet>(), nullptr);
    EXPECT_FALSE(raycastfire::isSlowMoTrue);
    EXPECT_FALSE(Firer().ActionSlowMotion);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_TRUE(Input().enabled());
    EXPECT_TRUE(View().enabled());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The survivor took the bullet's damage, and aiming zooms again.
    EXPECT_LT(wolf->currentHealth, kHardy);
    // The flight had switched this camera off. A falling field of view shows that aiming reaches
    // it again.
    float fov = View().fieldOfView();
    Input::HoldButton("Aim");
    Frames(10);
    EXPECT_LT(View().fieldOfView(), fov);
}

TEST_F(MachineGunTest, OnALowEndDeviceTheDecisiveShotIsAnOrdinaryOne) {
    AdsManager::isLowEndDevice = true;
    // The same setup as the decisive shot above, so only the device flag can make the difference.
    AICharacter* wolf = LastWolfAhead(18.0f);
    HoldFire(1);
    EXPECT_EQ(engine::FindObjectOfType<ActionBullet>(), nullptr);
    EXPECT_FALSE(raycastfire::isSlowMoTrue);
    EXPECT_LT(wolf->currentHealth, kHardy);
    EXPECT_TRUE(Input().enabled());
}

TEST_F(MachineGunTest, ANearLastTargetTakesAnOrdinaryHit) {
    // 3.5 m in place of 18 m is the only change from the shot that starts the flight.
    AICharacter* wolf = LastWolfAhead(3.5f);
    HoldFire(1);
    EXPECT_EQ(engine::FindObjectOfType<ActionBullet>(), nullptr);
    EXPECT_LT(wolf->currentHealth, kHardy);
    // Both lines are expected from the one shot: the bullet camera was considered, then turned
    // down.
    EXPECT_TRUE(log_.Contains("Action Cam Called"));
    EXPECT_TRUE(log_.Contains("Action Cam Not Called"));
}

} // namespace
} // namespace hunt::test
