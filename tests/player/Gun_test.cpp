/*
 * Pins down the gun's state machine, ammunition counts, zoom, HUD signals and camera effects by
 * running a rig frame by frame. A test describes a gun in a GunDesign, MakeGun builds it and runs
 * its first frame, and the test then fires, reloads or zooms and steps frames until a state is
 * reached. A shot leads through cooldown and chambering back to ready, and an empty gun goes
 * through the reload check and the refill. Play state, crosshair and killed count are shared
 * through the main manager, so tests change them there.
 */
#include "player/Gun.h"

#include "ai/BodyPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/SO_MainManager.h"
#include "player/FPSController.h"
#include "player/MecanimControl.h"
#include "services/AdsManager.h"
#include "tests/player/GunFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace hunt::test {
namespace {

using engine::GameObject;

class GunTests : public GunFixture {
protected:
    // A bolt-action rifle whose cooldown and bolt are short, so a magazine empties quickly.
    Gun* QuickBoltAction(int clip, int clipSize) {
        GunDesign design;
        design.bolt = 0.2f;
        design.reload = 0.5f;
        design.configure = [clip, clipSize](Gun& g) {
            g.isBoltActionWeapon = true;
            g.CooldownTime = 0.1f;
            g.Clip = clip;
            g.ClipSize = clipSize;
        };
        return MakeGun(design);
    }
    // A pump gun with an empty chamber and magazine and a finite reserve: it starts reloading at once.
    Gun* DryPumpGun(int clipSize, int reserve) {
        GunDesign design;
        design.reload = 0.5f;
        design.bolt = 0.5f;
        design.configure = [clipSize, reserve](Gun& g) {
            g.Clip = 0;
            g.ClipSize = clipSize;
            g.AmmoIn = 0;
            // A finite reserve makes the draw visible: a magazine of 4 filled from 10 leaves 6.
            g.InfinityAmmo = false;
            g.AmmoPack = reserve;
        };
        return MakeGun(design);
    }
    // Runs frames until the gun leaves `state`; the frame that left it is the last one run.
    bool UntilLeaves(Gun& gun, int state) {
        // Stopping on this exact frame matters for the counts: a few frames later the gun chambers
        // a cartridge, and a magazine of 30 reads 29.
        return FramesUntil([&] { return gun.gunState != state; });
    }
};

TEST_F(GunTests, WakeAndFirstFrameTakeTheirStateInOrder) {
    // Set before the gun is built, because MakeGun already runs the wake and the first frame whose
    // effect on these values is checked.
    main_->TempData.TargetsKilled = 4;
    main_->TempData.IsCrossHairOn = false;
    GunDesign design;
    design.configure = [](Gun& g) {
        g.AmmoIn = 3;
        g.Zooming = true;
    };
    Gun* first = MakeGun(design);
    // The second rig replaces the fixture's rig fields, so the first gun is checked through its
    // own pointer from here on.
    Gun* second = MakeGun({});
    EXPECT_EQ(Gun::Instance.get(), second) << "the gun that woke last";
    EXPECT_EQ(first->FPSmotor.get(), first->transform()->root()->GetComponent<FPSController>());
    EXPECT_TRUE(first->myAudiosource);
    EXPECT_TRUE(first->currWeapon);
    EXPECT_TRUE(first->soLevel);
    EXPECT_TRUE(first->soVfx);
    EXPECT_TRUE(first->sAsBullet);
    EXPECT_EQ(first->sUiGamePlay.get(), hud_);
    EXPECT_EQ(first->AmmoIn, 1) << "a larger chamber is cut to one cartridge";
    EXPECT_FALSE(first->Zooming);
    EXPECT_EQ(main_->TempData.TargetsKilled, 4) << "the killed count is the level's, not the gun's";
    EXPECT_TRUE(main_->TempData.IsCrossHairOn);
    EXPECT_FLOAT_EQ(first->fovTemp, 60.0f);
    EXPECT_FLOAT_EQ(first->positionTemp.y, -0.25f) << "the rest pose is the pose it woke in";
}

TEST_F(GunTests, AGunStartedLateLeavesTheKilledCountAlone) {
    GunDesign design;
    // Disabled before it wakes, so the first frame run by MakeGun does not start it. Its start
    // then comes when it is enabled, after the killed count has been set, which is when a reset of
    // the count would show.
    design.configure = [](Gun& g) { g.SetEnabled(false); };
    Gun* gun = MakeGun(design);
    main_->TempData.TargetsKilled = 2;
    gun->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(main_->TempData.TargetsKilled, 2);
}

TEST_F(GunTests, TheWeaponRisesFromBelowIntoItsRestPose) {
    Gun* gun = MakeGun({});
    float start = gun->transform()->localPosition().y;
    // The gun starts about one unit under its rest pose; after its first frame it must still be
    // more than 0.9 below it.
    EXPECT_LT(start, gun->positionTemp.y - 0.9f);
    Seconds(3.0f);
    EXPECT_NEAR(gun->transform()->localPosition().y, gun->positionTemp.y, 0.02f)
        << "standing still: a small bob";

    main_->TempData.IsLevelPlaying = false;
    // Puts the weapon back to the bottom of its rise. Outside play it must stay exactly there, as
    // the easing towards the rest pose stands still too.
    gun->transform()->SetLocalPosition(gun->positionTemp - engine::Vector3::up);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(gun->transform()->localPosition().y, gun->positionTemp.y - 1.0f)
        << "no sway outside play";
}

TEST_F(GunTests, ABoltActionMagazineFiresItsClipAndTheChamberedCartridge) {
    Gun* gun = QuickBoltAction(30, 30);
    int shots = 0;
    bool dry = FramesUntil(
        [&] {
            // Fire is tried every frame and succeeds only when the gun is ready with a cartridge
            // in the chamber, so the count is of real shots. The magazine's 30 and the one already
            // chambered make 31.
            if (Fire(*gun)) {
                ++shots;
            }
            return gun->gunState == Gun::kReloadCheck;
        },
        3000);
    ASSERT_TRUE(dry);
    EXPECT_EQ(shots, 31);
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(gun->AmmoIn, 0);

    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kRefill; }));
    ASSERT_TRUE(UntilLeaves(*gun, Gun::kRefill));
    EXPECT_EQ(gun->gunState, Gun::kReady);
    EXPECT_EQ(clips_->GetCurrentClipName(), "Idle");
    EXPECT_EQ(gun->Clip, 30) << "the whole magazine at once";

    // The next cartridge comes out of the new magazine, which takes it from 30 to 29.
    ASSERT_TRUE(FramesUntil([&] { return gun->AmmoIn == 1 && gun->gunState == Gun::kReady; }));
    EXPECT_EQ(gun->Clip, 29);
}

TEST_F(GunTests, TheRefillTakesWhatTheReserveHolds) {
    struct Case {
        bool infinite;
        int reserve;
        int clipSize;
        int clipAfter;
        int reserveAfter;
    };
    // The refill takes the smaller of the magazine size and the reserve: 5 of 5 leaves 0, and 30
    // of 90 leaves 60. With infinite ammunition the magazine fills from a reserve of 0, which
    // stays 0.
    const Case cases[] = {{false, 5, 30, 5, 0}, {false, 90, 30, 30, 60}, {true, 0, 30, 30, 0}};
    for (const Case& c : cases) {
        Gun* gun = QuickBoltAction(c.clipSize, c.clipSize);
        gun->InfinityAmmo = c.infinite;
        gun->AmmoPack = c.reserve;
        // The gun starts with a full magazine, but Reload empties it first, so the count after the
        // refill comes from the reserve alone.
        gun->Reload();
        ASSERT_EQ(gun->gunState, Gun::kReloadCheck);
        ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kRefill; }));
        ASSERT_TRUE(UntilLeaves(*gun, Gun::kRefill));
        EXPECT_EQ(gun->Clip, c.clipAfter) << c.reserve;
        EXPECT_EQ(gun->AmmoPack, c.reserveAfter) << c.reserve;
        engine::Object::DestroyImmediate(rig_);
    }
}

TEST_F(GunTests, ReloadOnlyWhenReadyAndItThrowsTheCartridgesAway) {
    Gun* gun = QuickBoltAction(10, 10);
    gun->InfinityAmmo = false;
    gun->AmmoPack = 0;
    ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
    // The shot came from the chamber, so the magazine still holds 10 and a reload wrongly accepted
    // here would show as 0.
    ASSERT_EQ(gun->gunState, Gun::kCooldown);
    gun->Reload();
    EXPECT_EQ(gun->Clip, 10) << "not ready: nothing happens";

    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kReady && gun->AmmoIn == 1; }));
    // By now one cartridge has moved to the chamber and 9 are left in the magazine. Both are
    // discarded and neither returns to the reserve.
    gun->Reload();
    EXPECT_EQ(gun->AmmoIn, 0);
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(gun->gunState, Gun::kReloadCheck);
    Seconds(2.0f);
    EXPECT_EQ(gun->Clip, 0) << "an empty reserve leaves the gun dry";
    EXPECT_FALSE(Fire(*gun));
}

TEST_F(GunTests, WithoutAReloadClipADryGunAlternatesBetweenReadyAndReloadCheck) {
    GunDesign design;
    // A length of 0 leaves the reload record out, so the reload check has no clip to play and
    // hands the gun back to ready, where the empty gun asks for a reload again.
    design.reload = 0.0f;
    design.configure = [](Gun& g) {
        g.AmmoIn = 0;
        g.Clip = 0;
    };
    Gun* gun = MakeGun(design);
    std::vector<int> states;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        states.push_back(gun->gunState);
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        // Neighbouring frames must differ, which shows that the gun changes state on each frame
        // and does not settle in either one.
        EXPECT_NE(states[i], states[i - 1]) << i;
        EXPECT_TRUE(states[i] == Gun::kReady || states[i] == Gun::kReloadCheck) << states[i];
    }
    int shots = 0;
    // Fire is asked in both of the alternating states, so neither lets an empty gun shoot.
    for (int i = 0; i < 8; ++i) {
        shots += Fire(*gun) ? 1 : 0;
        Frames(1);
    }
    EXPECT_EQ(shots, 0);
}

TEST_F(GunTests, ABoltActionGunIsReadyAfterCooldownAndBoltWithOneShell) {
    for (bool lowEnd : {false, true}) {
        AdsManager::isLowEndDevice = lowEnd;
        GunDesign design;
        design.bolt = 1.0f;
        design.configure = [](Gun& g) { g.isBoltActionWeapon = true; };
        Gun* gun = MakeGun(design);
        // Only the difference is checked, as shells from the previous pass may still be out of the
        // pool.
        int before = ShellsOut();
        ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
        float shot = engine::Time::time();
        float shellAt = -1.0f;
        ASSERT_TRUE(FramesUntil([&] {
            // A negative shellAt means that no shell has been seen yet. Only the first frame with
            // a new shell is recorded, as a fraction of the bolt clip, the same unit as BoltTime.
            if (shellAt < 0.0f && ShellsOut() > before) {
                shellAt = clips_->GetCurrentClipNormalizedTime();
                EXPECT_EQ(clips_->GetCurrentClipName(), "Bolt");
            }
            return gun->gunState == Gun::kReady && gun->AmmoIn == 1;
        }));
        float ready = engine::Time::time() - shot;
        // The pump gun test below measures about 0.8 seconds for the cooldown alone, which leaves
        // about 0.9 to 1.0 seconds for the one-second bolt clip. The low-end pass uses the same
        // window: dropping the shell must not change the timing.
        EXPECT_GE(ready, 1.70f) << lowEnd;
        EXPECT_LE(ready, 1.80f) << lowEnd;
        if (lowEnd) {
            EXPECT_EQ(ShellsOut() - before, 0) << "no shells on a low-end device";
        } else {
            EXPECT_EQ(ShellsOut() - before, 1);
            EXPECT_GT(shellAt, gun->BoltTime) << "the shell leaves past the bolt time";
            EXPECT_LT(shellAt, gun->BoltTime + 0.05f);
            EXPECT_TRUE(gun->boltout);
        }
        engine::Object::DestroyImmediate(rig_);
    }
}

TEST_F(GunTests, APumpGunChambersRightAfterItsCooldown) {
    Gun* gun = MakeGun({});
    ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
    float shot = engine::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kReady && gun->AmmoIn == 1; }));
    // No bolt clip is waited for, so the time is the cooldown alone, and the cartridge taken for
    // the chamber leaves 29 of 30.
    EXPECT_NEAR(engine::Time::time() - shot, 0.8f, 0.05f);
    EXPECT_EQ(gun->Clip, 29);
    EXPECT_EQ(ShellsOut(), 0) << "a pump gun throws no shell of its own";
}

TEST_F(GunTests, ASemiAutomaticGunChambersWithTheShot) {
    GunDesign design;
    design.configure = [](Gun& g) {
        g.SemiAuto = true;
        g.Clip = 2;
        g.ClipSize = 2;
        g.InfinityAmmo = false;
        g.AmmoPack = 0;
        g.FireRate = 0.25f;
    };
    Gun* gun = MakeGun(design);
    ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
    // These checks follow the shot with no frame between them, so chambering and the shell belong
    // to the fire request. One of the two cartridges in the magazine has already moved to the
    // chamber.
    EXPECT_EQ(gun->gunState, Gun::kReady);
    EXPECT_EQ(gun->AmmoIn, 1);
    EXPECT_EQ(gun->Clip, 1);
    EXPECT_EQ(ShellsOut(), 1);
    EXPECT_FALSE(Fire(*gun)) << "the fire rate holds the next shot";

    // Magazine and reserve empty: the chambered cartridge keeps firing at the fire rate.
    int shots = 0;
    float first = -1.0f;
    float last = 0.0f;
    for (int i = 0; i < 120; ++i) {
        if (Fire(*gun)) {
            ++shots;
            last = engine::Time::time();
            // The start value of -1 marks that no shot has been timed yet; later shots leave the
            // first time alone.
            first = first < 0.0f ? last : first;
        }
        Frames(1);
    }
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(gun->AmmoIn, 1);
    // Two cartridges remained after the first shot, one in the chamber and one in the magazine, so
    // seven more shots cannot come from counted ammunition.
    EXPECT_GE(shots, 7);
    // Seven shots have six gaps between them, hence the division by one less than the number of
    // shots.
    EXPECT_GE((last - first) / (shots - 1), 0.25f);
}

TEST_F(GunTests, APumpGunReloadsShellByShellAndDrawsTheReserveOnce) {
    Gun* gun = DryPumpGun(4, 10);
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kRefill; }));
    std::vector<int> loadedAtShellClip;
    ASSERT_TRUE(FramesUntil([&] {
        // A clip time of exactly 0 picks the frame on which a shell clip starts, so each clip is
        // recorded once. The shell is already counted then, which is why the list begins with 1
        // and not 0.
        if (clips_->GetCurrentClipName() == "Bolt" && clips_->GetCurrentClipTime() == 0.0f) {
            loadedAtShellClip.push_back(gun->bulletsLoaded);
        }
        return gun->gunState != Gun::kRefill;
    }));
    EXPECT_EQ(loadedAtShellClip, (std::vector<int>{1, 2, 3, 4})) << "one shell clip per shell";
    EXPECT_EQ(gun->bulletsLoaded, 4);
    EXPECT_EQ(gun->Clip, 4);
    EXPECT_EQ(gun->AmmoPack, 6);
    Seconds(2.0f);
    EXPECT_EQ(gun->AmmoPack, 6) << "the last shell routine finds the reload done";
    // The four shells loaded have become three in the magazine and one in the chamber. A second
    // refill would have raised Clip or taken the reserve below 6.
    EXPECT_EQ(gun->Clip, 3);
    EXPECT_EQ(gun->AmmoIn, 1);
}

TEST_F(GunTests, AShellByShellReloadCutOffByDeactivationResumesWhenTheGunComesBack) {
    for (int shellsIn : {1, 2, 3}) {
        SCOPED_TRACE(shellsIn);
        Gun* gun = DryPumpGun(4, 10);
        // Cuts the reload after the first, second and third of four shells, so it has to resume
        // from each partly loaded count.
        ASSERT_TRUE(FramesUntil([&] { return gun->bulletsLoaded == shellsIn; }));
        gun->gameObject()->SetActive(false); // the shell routine dies with the object
        Frames(60);
        gun->gameObject()->SetActive(true);
        ASSERT_TRUE(FramesUntil([&] { return gun->gunState != Gun::kRefill; }, 600)) << "not stuck refilling";
        EXPECT_EQ(gun->Clip, 4);
        // The full magazine costs 10 - 4 = 6 wherever the cut fell; drawing again on resuming
        // would leave 2.
        EXPECT_EQ(gun->AmmoPack, 6) << "the reserve is drawn once";
        engine::Object::DestroyImmediate(rig_);
    }
}

TEST_F(GunTests, ReloadCompletionFinishesOnlyAReloadStillRefilling) {
    Gun* gun = DryPumpGun(6, 10);
    // The completion takes effect only in the refill state with the current clip past 0.8 of its
    // length, so the test waits for both, while some shells are still missing.
    ASSERT_TRUE(FramesUntil([&] {
        return gun->gunState == Gun::kRefill && clips_->GetCurrentClipName() == "Bolt" &&
               clips_->GetCurrentClipNormalizedTime() > 0.8f;
    }));
    ASSERT_LT(gun->bulletsLoaded, gun->ClipSize);
    gun->WeaponReloadComplete();
    EXPECT_EQ(gun->gunState, Gun::kReady);
    EXPECT_EQ(gun->Clip, 6) << "the refill rule alone decides what the magazine receives";
    // The magazine gets its full 6 although fewer shells had been counted, and the reserve falls
    // from 10 to 4.
    EXPECT_EQ(gun->AmmoPack, 4);
    EXPECT_EQ(clips_->GetCurrentClipName(), "Idle");

    // A completion that comes once the reload is over (the current clip past 0.8 again) must not
    // draw on the reserve a second time.
    ASSERT_TRUE(FramesUntil(
        [&] { return gun->gunState == Gun::kReady && clips_->GetCurrentClipNormalizedTime() > 0.8f; }));
    int clip = gun->Clip;
    gun->WeaponReloadComplete();
    EXPECT_EQ(gun->AmmoPack, 4);
    EXPECT_EQ(gun->Clip, clip);
}

TEST_F(GunTests, ZoomTogglesThroughTheLevelsAndEasesTheView) {
    GunDesign design;
    design.configure = [](Gun& g) { g.ZoomFOVLists = {60.0f, 30.0f, 15.0f}; };
    Gun* gun = MakeGun(design);
    std::vector<std::pair<bool, int>> steps;
    for (int i = 0; i < 3; ++i) {
        gun->ZoomToggle();
        steps.emplace_back(gun->Zooming, gun->IndexZoom);
    }
    // The first toggle goes straight to index 1, the second to index 2, and the third runs off the
    // list, which ends the zoom and returns the index to 0.
    EXPECT_EQ(steps, (std::vector<std::pair<bool, int>>{{true, 1}, {true, 2}, {false, 0}}));

    gun->IndexZoom = 2;
    gun->Zooming = true;
    Frames(1);
    // From 60 towards the 15 of index 2, a tenth of the 45 degrees between them is 4.5, which
    // gives 55.5.
    EXPECT_FLOAT_EQ(view_->fieldOfView(), 55.5f) << "a tenth of the way per frame";
    EXPECT_NEAR(Gun::MouseSensitiveZoom, 0.24f, 1e-6f);
    EXPECT_TRUE(controller_->Noise);
    EXPECT_FALSE(weaponView_->enabled()) << "the weapon camera is off while zoomed";
    Frames(1);
    EXPECT_NEAR(controller_->sensitivityXMult, 0.24f, 1e-6f) << "the look takes the zoomed sensitivity";

    // Zoom ends the zoomed state here, and the view eases back to 60 by the same tenth per frame.
    // The current value is read first because the expected one is worked out from it.
    gun->Zoom();
    float zoomed = view_->fieldOfView();
    Frames(1);
    EXPECT_FLOAT_EQ(view_->fieldOfView(), zoomed + (60.0f - zoomed) * 0.1f);
    EXPECT_FLOAT_EQ(controller_->sensitivityYMult, 1.0f);
    EXPECT_FALSE(controller_->Noise);
    EXPECT_TRUE(weaponView_->enabled());
    EXPECT_NEAR(Gun::MouseSensitiveZoom, 0.24f, 1e-6f) << "keeps the last zoomed frame's value";
}

TEST_F(GunTests, ZoomDeltaStaysWithinTheListAndNeedsAnActiveGun) {
    GunDesign design;
    design.configure = [](Gun& g) { g.ZoomFOVLists = {40.0f, 20.0f, 10.0f}; };
    Gun* gun = MakeGun(design);
    // The delta gives a direction and the index stops at both ends of the list: -1 at index 0
    // changes nothing, and 5 at index 1 ends at 2.
    gun->ZoomDelta(-1);
    EXPECT_EQ(gun->IndexZoom, 0);
    gun->ZoomDelta(1);
    gun->ZoomDelta(5);
    gun->ZoomDelta(1);
    EXPECT_EQ(gun->IndexZoom, 2);
    EXPECT_FALSE(gun->Zooming) << "the delta does not zoom";
    // A delta of 0 counts as a step down, so index 2 becomes 1.
    gun->ZoomDelta(0);
    EXPECT_EQ(gun->IndexZoom, 1);
    gun->Active = false;
    gun->ZoomDelta(1);
    EXPECT_EQ(gun->IndexZoom, 1);
}

TEST_F(GunTests, TheHudSeesTheCrosshairTheScopeAndATargetInIt) {
    GunDesign design;
    design.configure = [](Gun& g) {
        g.ZoomFOVLists = {30.0f};
        g.ShootableLayers = engine::Physics::DefaultRaycastLayers;
    };
    Gun* gun = MakeGun(design);
    Frames(1);
    EXPECT_TRUE(crosshair_->enabled());
    EXPECT_FALSE(scope_->gameObject()->activeSelf());
    EXPECT_FALSE(scopeExtras_->activeSelf());

    GameObject* deer = GameObject::Create("Deer");
    deer->transform()->SetPosition(engine::Vector3(0.0f, 1.6f, 20.0f));
    deer->AddComponent<engine::BoxCollider>();
    deer->AddComponent<KorvelScripts::BodyPart>();
    // Switched off by hand, so that finding it active afterwards proves that the gun saw the
    // target.
    targetInScope_->gameObject()->SetActive(false);
    gun->Zooming = true;
    Frames(2);
    EXPECT_FALSE(crosshair_->enabled());
    EXPECT_TRUE(scope_->gameObject()->activeSelf());
    EXPECT_TRUE(scopeExtras_->activeSelf());
    EXPECT_TRUE(targetInScope_->gameObject()->activeSelf());

    // Lifted out of the line of sight, so the ray meets nothing; the signal changes only when
    // something is hit.
    deer->transform()->SetPosition(engine::Vector3(0.0f, 50.0f, 20.0f));
    Frames(2);
    EXPECT_TRUE(targetInScope_->gameObject()->activeSelf()) << "a miss keeps the last signal";
    // The tree has a collider but no BodyPart. Hitting it is a real result, unlike a miss, and so
    // it clears the signal.
    GameObject* tree = GameObject::Create("Tree");
    tree->transform()->SetPosition(engine::Vector3(0.0f, 1.6f, 15.0f));
    tree->AddComponent<engine::BoxCollider>();
    Frames(2);
    EXPECT_FALSE(targetInScope_->gameObject()->activeSelf());

    gun->Zooming = false;
    main_->TempData.IsCrossHairOn = false;
    Frames(1);
    EXPECT_FALSE(crosshair_->enabled()) << "the pause hides it";
    main_->TempData.IsCrossHairOn = true;
    gun->ActionSlowMotion = true;
    Frames(1);
    EXPECT_FALSE(crosshair_->enabled()) << "an armed bullet camera hides it";
}

TEST_F(GunTests, AFailingSubStepLeavesTheLaterOnesRunning) {
    GunDesign design;
    design.configure = [](Gun& g) {
        g.ZoomFOVLists = {30.0f};
        g.IndexZoom = 4; // beyond the list: the zoom step fails every frame
    };
    Gun* gun = MakeGun(design);
    gun->Zooming = true;
    engine::Time::SetTimeScale(0.2f);
    Frames(1);
    // The pitch follows the time scale but not below 0.5: a scale of 0.2 gives 0.5, while 0.8
    // further down is used as it is.
    EXPECT_FLOAT_EQ(gun->myAudiosource->pitch, 0.5f) << "the pitch step still ran, at its floor";
    EXPECT_TRUE(scope_->gameObject()->activeSelf()) << "and so did the HUD step";
    // The zoom step failed before it changed the view, so the view keeps its unzoomed 60 degrees
    // although Zooming is set.
    EXPECT_FLOAT_EQ(view_->fieldOfView(), 60.0f);
    engine::Time::SetTimeScale(0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(gun->myAudiosource->pitch, 0.8f);
}

TEST_F(GunTests, OutsidePlayOrWithoutAClipControllerTheMachineStands) {
    Gun* gun = QuickBoltAction(5, 5);
    main_->TempData.IsLevelPlaying = false;
    // The request is accepted outside play and moves the gun to the reload check, but the steps
    // after it wait until play is on and a clip controller is present.
    gun->Reload();
    Seconds(1.0f);
    EXPECT_EQ(gun->gunState, Gun::kReloadCheck);
    main_->TempData.IsLevelPlaying = true;
    gun->myMecanimControl = nullptr;
    Seconds(1.0f);
    EXPECT_EQ(gun->gunState, Gun::kReloadCheck);
    gun->myMecanimControl = clips_;
    Frames(2);
    EXPECT_EQ(gun->gunState, Gun::kRefill);
}

TEST_F(GunTests, ChamberingZoomedKicksTheCamera) {
    GunDesign design;
    design.configure = [](Gun& g) {
        g.isBoltActionWeapon = true;
        g.ZoomFOVLists = {30.0f};
    };
    Gun* gun = MakeGun(design);
    ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
    // The shot is fired unzoomed, so this is its ordinary kick. Zooming is set only afterwards,
    // during the cooldown, so that the chambering finds the gun zoomed.
    EXPECT_FLOAT_EQ(controller_->stunY, gun->KickPower);
    gun->Zooming = true;
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kChamber; }));
    // Entering the chamber state tilts the camera by 20 with a kick of 0.2; when the bolt is out,
    // a tilt of -5 and a kick of 0.1 replace them.
    EXPECT_EQ(controller_->localCameraRotationOffset, engine::Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_FLOAT_EQ(controller_->stunY, 0.2f);
    ASSERT_TRUE(FramesUntil([&] { return gun->boltout; }));
    EXPECT_EQ(controller_->localCameraRotationOffset, engine::Vector3(0.0f, 0.0f, -5.0f));
    EXPECT_FLOAT_EQ(controller_->stunY, 0.1f);
}

TEST_F(GunTests, TheBulletCameraOperations) {
    Gun* gun = MakeGun({});
    main_->TempData.CurvyPathEnd = true;
    // Clears CurvyPathEnd while arming, so an end flag left by an earlier bullet path does not
    // count for the next one.
    gun->ActiveSlowMotion();
    EXPECT_TRUE(gun->ActionSlowMotion);
    EXPECT_TRUE(gun->isSlowMo);
    EXPECT_FALSE(main_->TempData.CurvyPathEnd);
    // Arming itself does not look at the device; the gun's next frame drops the request.
    AdsManager::isLowEndDevice = true;
    Frames(1);
    EXPECT_FALSE(gun->ActionSlowMotion) << "a low-end device never arms it";

    gun->ShowPlayer(false);
    EXPECT_FALSE(view_->enabled());
    EXPECT_FALSE(weaponView_->enabled());
    gun->ShowPlayer(true);
    EXPECT_TRUE(view_->enabled());
    gun->Zooming = true;
    gun->DisableZoomForActionCam();
    EXPECT_FALSE(gun->Zooming);
}

TEST_F(GunTests, SetActiveHidesTheWeaponAndRestoresTheView) {
    GunDesign design;
    design.configure = [](Gun& g) { g.ZoomFOVLists = {30.0f, 15.0f}; };
    Gun* gun = MakeGun(design);
    gun->IndexZoom = 1;
    gun->Zooming = true;
    // Ten frames at a tenth of the remaining way take the view from 60 towards 15 and reach about
    // 30.7, so there is a narrowed view to restore.
    Frames(10);
    ASSERT_LT(view_->fieldOfView(), 50.0f);
    gun->SetActive(false);
    EXPECT_FALSE(gun->Active);
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    EXPECT_FALSE(gun->Zooming);
    EXPECT_EQ(gun->IndexZoom, 0);
    // The view returns to 60 at once, not by easing, since a deactivated gun runs no more frames
    // to finish the way.
    EXPECT_FLOAT_EQ(view_->fieldOfView(), 60.0f);
    // Left one unit below the rest pose, so the weapon rises into view again when it is next
    // activated.
    EXPECT_EQ(gun->transform()->localPosition(), gun->positionTemp - engine::Vector3::up);
    gun->SetActive(true);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
}

} // namespace
} // namespace hunt::test
