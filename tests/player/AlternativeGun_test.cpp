/*
 * Runs the two alternative guns, Gun1 and BackupGun, through the shared shot fixture and pins down
 * where they part from the live Gun: own static instance and zoom sensitivity, copied effects in
 * place of pools, and an armed shot that goes to the older bullet camera. MakeAlternative
 * describes a gun of either kind and lets a test adjust it before use; the test then fires it and
 * looks at the scene, the sound voices and the global state. Much of that state is static, so the
 * fixture's constructor and the loops put it back.
 */
#include "tests/player/ShotFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "classic/AS_Bullet.h"
#include "content/prefabs/BulletPrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/AudioManager.h"
#include "framework/SO_MainManager.h"
#include "player/BackupGun.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/Gun1.h"
#include "player/MecanimControl.h"
#include "player/bulletRotation.h"
#include "services/AdsManager.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;

namespace {

// Marks the copies of the alternative guns' own templates, so a test can count them.
class TestShellCopy : public engine::Behaviour {};
class TestMuzzleCopy : public engine::Behaviour {};
class TestGroundCopy : public engine::Behaviour {};

// Counts live components of the mark type in the scene. A copy made from one of the registered
// templates carries exactly one mark, so this is the number of copies.
template <class Mark>
int Copies() {
    return static_cast<int>(engine::FindObjectsOfType<Mark>().size());
}

enum class Kind { Gun1, BackupGun };

const char* Name(Kind kind) {
    return kind == Kind::Gun1 ? "Gun1" : "BackupGun";
}

class AlternativeGunTests : public hunt::test::ShotFixture {
protected:
    // Instances and zoom sensitivities are static and outlive a test, so they are reset here. The
    // templates are registered as factories that run when a copy is made, which is how each copy
    // gets its mark.
    AlternativeGunTests() {
        Gun1::Instance = nullptr;
        BackupGun::Instance = nullptr;
        Gun1::MouseSensitiveZoom = 0.5f;
        BackupGun::MouseSensitiveZoom = 0.5f;
        engine::Prefabs::Register("Test_AltShell", [] {
            GameObject* go = GameObject::Create("Test_AltShell");
            go->AddComponent<TestShellCopy>();
            return go;
        });
        engine::Prefabs::Register("Test_AltMuzzle", [] {
            GameObject* go = GameObject::Create("Test_AltMuzzle");
            go->AddComponent<TestMuzzleCopy>();
            return go;
        });
        engine::Prefabs::Register("Test_AltGround", [] {
            GameObject* go = GameObject::Create("Test_AltGround");
            go->AddComponent<TestGroundCopy>();
            return go;
        });
    }

    // A semi-automatic alternative gun of `kind` with its own shell, muzzle and ground templates,
    // firing one pellet of 10 and handing its armed shot to the older bullet camera.
    GunBase* MakeAlternative(Kind kind, const std::function<void(AlternativeGun&)>& extra = {}) {
        GunDesign design;
        // The return type is spelled out because the two branches yield different pointer types,
        // which a lambda could not deduce to a common one.
        design.component = [kind](GameObject& go) -> GunBase* {
            if (kind == Kind::Gun1) {
                return go.AddComponent<Gun1>();
            }
            return go.AddComponent<BackupGun>();
        };
        design.configureAny = [this, extra](GunBase& base) {
            // Both kinds derive from AlternativeGun, so this cast holds; a design whose component
            // is some other gun must not use this configuration.
            auto& gun = static_cast<AlternativeGun&>(base);
            gun.ShootableLayers = engine::Physics::DefaultRaycastLayers;
            gun.SemiAuto = true;
            gun.clsSounds.GunFire = shotSound_;
            gun.bulletslow = engine::Prefab(hunt::content::prefabs::kLegacyBulletPrefab);
            auto* bullet = gun.Bullets->GetComponent<AS_Bullet>();
            // The damage sits on the bullet component and not on the gun, so the health checks
            // below multiply this 10 by the zone's factor.
            bullet->Damage = 10;
            bullet->FleshHitVfx = engine::Prefab("Test_FleshHitsEffect");
            gun.Shell = engine::Prefab("Test_AltShell");
            gun.MuzzleFX = engine::Prefab("Test_AltMuzzle");
            gun.groundHitVfx = engine::Prefab("Test_AltGround");
            // Runs last, so a test's own settings win over the defaults above.
            if (extra) {
                extra(gun);
            }
        };
        return MakeAnyGun(design);
    }

    // The clip the newest rig's gun plays now.
    std::string MecanimControlClip() const { return clips_->GetCurrentClipName(); }
};

} // namespace

// Disabling the gun in its configuration separates waking from the first frame. Gun1 has its
// instance at wake, while BackupGun has it only once it is enabled and a frame has run, so code
// that asks for BackupGun's instance earlier gets nothing.
TEST_F(AlternativeGunTests, TheLiveGunsSwitcherAndInstanceNeverSeeThemAndEachKindKeepsItsOwnInstance) {
    struct Case {
        Kind kind;
        // Whether the kind's instance is set at wake, before the first frame.
        bool instanceAtWake;
    };
    for (const Case& c : {Case{Kind::Gun1, true}, Case{Kind::BackupGun, false}}) {
        SCOPED_TRACE(Name(c.kind));
        // Cleared for each kind, so that a live-gun instance seen later could only have come from
        // the alternative gun.
        Gun::Instance = nullptr;
        // Disabled, the gun wakes but has no first frame.
        GunBase* gun = MakeAlternative(c.kind, [](AlternativeGun& g) { g.SetEnabled(false); });
        auto instance = [&] {
            return c.kind == Kind::Gun1 ? Gun1::Instance.get() == gun : BackupGun::Instance.get() == gun;
        };
        EXPECT_EQ(instance(), c.instanceAtWake) << "after the wake";
        gun->SetEnabled(true);
        Frames(1);
        EXPECT_TRUE(instance()) << "after the first frame";
        EXPECT_FALSE(Gun::Instance) << "the live gun's instance is not theirs";
        EXPECT_EQ(rig_->GetComponentInChildren<Gun>(), nullptr) << "what looks for a live gun finds none";
    }
}

TEST_F(AlternativeGunTests, TheirShotNeedsNoPlayedLevelAndZoomedLookSensitivityIsTheirOwn) {
    for (Kind kind : {Kind::Gun1, Kind::BackupGun}) {
        SCOPED_TRACE(Name(kind));
        main_->TempData.IsLevelPlaying = true;
        GunBase* gun = MakeAlternative(kind, [](AlternativeGun& g) { g.ZoomFOVLists = {20.0f}; });
        gun->Zoom();
        Frames(3);
        float own = kind == Kind::Gun1 ? Gun1::MouseSensitiveZoom : BackupGun::MouseSensitiveZoom;
        // For a field of view of 20 this comes to 0.16 / 10 x 20 = 0.32, clearly apart from the
        // 0.5 that both settings start with.
        EXPECT_FLOAT_EQ(own, 1.0f * 0.16f / 10.0f * 20.0f);
        EXPECT_FLOAT_EQ(Gun::MouseSensitiveZoom, 0.5f) << "the live gun's zoomed sensitivity is untouched";
        EXPECT_FLOAT_EQ(controller_->sensitivityXMult, own);
        gun->Zoom();

        main_->TempData.IsLevelPlaying = false;
        Frames(20);
        // Chamber and magazine are summed because a shot may move a cartridge from one to the
        // other; only the sum shows that exactly one was spent.
        int loaded = gun->AmmoIn + gun->Clip;
        EXPECT_TRUE(Fire(*gun)) << "a level that is not played does not stop the shot";
        EXPECT_EQ(gun->AmmoIn + gun->Clip, loaded - 1);
    }
}

TEST_F(AlternativeGunTests, ShellsAndMuzzleFlashesAreCopiesOfTheirOwnTemplatesThatGoAway) {
    struct Case {
        Kind kind;
        bool lowEnd;
        bool zoomed;
        int shells;
        int muzzles;
    };
    const Case cases[] = {
        {Kind::Gun1, false, false, 1, 1},      // a copy of each
        {Kind::Gun1, false, true, 1, 0},       // zoomed: no flash
        {Kind::Gun1, true, false, 0, 0},       // low-end: both templates cleared at the first frame
        {Kind::BackupGun, false, false, 0, 0}, // never either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.lowEnd ? " low-end" : "") + (c.zoomed ? " zoomed" : ""));
        // Set before the gun is made, because the templates are cleared at its first frame and a
        // later change would come too late.
        AdsManager::isLowEndDevice = c.lowEnd;
        GunBase* gun = MakeAlternative(c.kind);
        Frames(20);
        // Written straight to the field, after the settling frames, so the shot sees a zoomed gun
        // without a zoom animation.
        gun->Zooming = c.zoomed;
        ASSERT_TRUE(Fire(*gun));
        EXPECT_EQ(Copies<TestShellCopy>(), c.shells);
        EXPECT_EQ(Copies<TestMuzzleCopy>(), c.muzzles);
        EXPECT_EQ(ShellsOut(), 0) << "the shell pool is not used";
        EXPECT_EQ(InUse(muzzles_), 0) << "the muzzle pool is not used";
        // The flash is a child of the muzzle, so it moves with the gun while it lives.
        if (c.muzzles > 0) {
            EXPECT_EQ(engine::FindObjectsOfType<TestMuzzleCopy>()[0]->transform()->parent(),
                      gun->MuzzlePoint.get());
        }
        // 3.1 s lies past the flash's 3 s and before the shell's 5 s; the next 2 s bring the total
        // to 5.1 s, when the shell must be gone too.
        Seconds(3.1f);
        EXPECT_EQ(Copies<TestMuzzleCopy>(), 0) << "a flash lives 3 s";
        EXPECT_EQ(Copies<TestShellCopy>(), c.shells) << "a shell lives 5 s";
        Seconds(2.0f);
        EXPECT_EQ(Copies<TestShellCopy>(), 0);
        gun->Zooming = false;
        // The flag is static and would carry over into the next case and later tests.
        AdsManager::isLowEndDevice = false;
    }
}

TEST_F(AlternativeGunTests, Gun1SoundsThroughTheSharedPlayerAndBackupGunThroughItsOwnSource) {
    for (Kind kind : {Kind::Gun1, Kind::BackupGun}) {
        SCOPED_TRACE(Name(kind));
        GunBase* gun = MakeAlternative(kind);
        Frames(20);
        int before = Voices();
        ASSERT_TRUE(Fire(*gun));
        ASSERT_EQ(Voices(), before + 1);
        // Stopping one source at a time shows which of them carries the shot. Silencing the shared
        // one ends Gun1's voice and leaves BackupGun's, which ends only when the gun's own source
        // stops.
        AudioManager::Instance()->asOtherSfx->Stop();
        EXPECT_EQ(Voices(), kind == Kind::Gun1 ? before : before + 1) << "on the shared other-effects source";
        gun->myAudiosource->Stop();
        EXPECT_EQ(Voices(), before);
    }
}

TEST_F(AlternativeGunTests, AnOrdinaryShotDamagesHitZonesAndCopiesTheFleshAndGroundEffects) {
    GunBase* gun = MakeAlternative(Kind::Gun1);
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    PutOnCentreRay(deer, "Head", 3.0f);
    float health = deer->currentHealth;
    // One target left at 3 units is the situation in which a live gun considers its bullet camera,
    // so the unchanged time scale and flag below show that this gun does not.
    SetTargets(1, 0); // the last target, close: the live gun would test its bullet camera here
    ASSERT_TRUE(Fire(*gun));
    EXPECT_FLOAT_EQ(deer->currentHealth, health - 10.0f * Zone(deer, "Head")->damageMultiplier);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_EQ(InUse(fleshHits_), 0) << "the flesh pool is not drawn on";
    // The copy is looked for under the struck zone and by part of its name, since it is parented
    // there and its name need not equal the template's.
    auto flesh = Zone(deer, "Head")->transform()->GetComponentsInChildren<engine::Transform>();
    bool copied = false;
    for (engine::Transform* t : flesh) {
        copied = copied || t->gameObject()->name().find("Test_FleshHitsEffect") != std::string::npos;
    }
    EXPECT_TRUE(copied) << "a copy of the flesh pool's template sticks to the struck zone";
    EXPECT_EQ(MecanimControlClip(), "Shoot");

    // Moves the deer off the centre ray, so the next shots reach the wall.
    MoveCreature(deer, {300.0f, 0.0f, 0.0f});
    GameObject* ground = Wall(8.0f, "Ground");
    Frames(30);
    ASSERT_TRUE(Fire(*gun));
    EXPECT_EQ(Copies<TestGroundCopy>(), 1);
    ground->SetTag("Untagged");
    Frames(30);
    ASSERT_TRUE(Fire(*gun));
    // The count stays at 1 because the first copy is still there half a second later and the
    // untagged wall added none.
    EXPECT_EQ(Copies<TestGroundCopy>(), 1) << "only ground tagged \"Ground\" shows the ground hit";
}

TEST_F(AlternativeGunTests, TheArmIsClearedEveryFrameAndItsTestTakesAnyDistanceWithoutSlowingTime) {
    // Debugging is on so that the test logs the name of what it hit, which the last check reads.
    GunBase* base = MakeAlternative(Kind::BackupGun, [](AlternativeGun& g) { g.isDebuggable = true; });
    auto& gun = static_cast<AlternativeGun&>(*base);
    gun.ActiveSlowMotion();
    EXPECT_TRUE(gun.ActionSlowMotion);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.9f);
    Frames(1);
    EXPECT_FALSE(gun.ActionSlowMotion) << "nothing keeps the arm past its frame";
    // Arming lowered the time scale to 0.9 and clearing the arm does not raise it, so it is reset
    // by hand; the 1.0 expected at the end then speaks for the test alone.
    engine::Time::SetTimeScale(1.0f);

    EXPECT_FALSE(gun.CanEnableActionCamOrNot()) << "the sky";
    Wall(4.0f, "Untagged");
    EXPECT_FALSE(gun.CanEnableActionCamOrNot()) << "a wall";
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    // At 2 units the head stands in front of the wall at 4, so the ray meets the zone first and
    // the wall can stay.
    PutOnCentreRay(deer, "Head", 2.0f);
    EXPECT_TRUE(gun.CanEnableActionCamOrNot()) << "a hit zone 2 units away";
    // Read before another frame runs, as the next one would clear the arm again.
    EXPECT_TRUE(gun.ActionSlowMotion);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log_.Contains("Hit GO Name:  Head"));
}

TEST_F(AlternativeGunTests, AnArmedShotFreezesTheCreatureAndHandsItToTheOlderBulletCameraAtTheActionMuzzle) {
    GameObject* model = nullptr;
    GameObject* actionMuzzle = nullptr;
    // The configuration captures by reference to fill model and actionMuzzle, which are needed
    // after the gun is built.
    GunBase* base = MakeAlternative(Kind::Gun1, [&](AlternativeGun& g) {
        model = GameObject::Create("ActionModel", g.transform());
        model->SetActive(false);
        g.Model_ActionCam = model;
        actionMuzzle = GameObject::Create("ActionMuzzle", g.transform());
        actionMuzzle->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
        g.MuzzlePoint_ActionCam = actionMuzzle->transform();
        // Uses the same template as the gun's own flash, so a count of 1 after the shot means one
        // of the two effects was left out, where 2 would mean both appeared.
        g.Muzzle_ActionCam = engine::Prefab("Test_AltMuzzle");
    });
    auto& gun = static_cast<AlternativeGun&>(*base);
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    PutOnCentreRay(deer, "Head", 20.0f);
    float health = deer->currentHealth;
    Frames(20);

    // Arming comes directly before the shot: with a frame in between the arm would be gone and the
    // shot would be an ordinary one that does damage.
    gun.ActiveSlowMotion();
    ASSERT_TRUE(Fire(gun));
    EXPECT_FLOAT_EQ(deer->currentHealth, health) << "the armed shot applies no damage itself";
    EXPECT_EQ(gun.TargetAICharacter.get(), deer);
    EXPECT_EQ(bulletRotation::SniperTarget.get(), deer->transform());
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 0.0f) << "frozen";
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(main_->TempData.IsActionBulletOn);
    EXPECT_FALSE(view_->enabled());
    EXPECT_TRUE(weaponView_->enabled()) << "only the view camera goes off";
    EXPECT_EQ(Copies<TestMuzzleCopy>(), 1) << "the action muzzle's effect, not the gun's own flash";
    EXPECT_EQ(MecanimControlClip(), "Shoot") << "the shot clip plays on the armed shot too";
    auto bullets = engine::FindObjectsOfType<bulletRotation>();
    ASSERT_EQ(bullets.size(), 1u);
    // Measured from the action muzzle, which sits 1 unit ahead of the gun's own transform.
    EXPECT_LT((bullets[0]->transform()->position() - actionMuzzle->transform()->position()).magnitude(),
              0.5f);
}

TEST_F(AlternativeGunTests, TheyReloadAndZoomThroughTheSharedMachine) {
    // One cartridge in a magazine of two means a single shot empties the magazine and starts the
    // reload, with no need to fire it down.
    GunBase* gun = MakeAlternative(Kind::Gun1, [](AlternativeGun& g) {
        g.ZoomFOVLists = {30.0f, 15.0f};
        g.Clip = 1;
        g.ClipSize = 2;
    });
    gun->ZoomToggle();
    EXPECT_TRUE(gun->Zooming);
    // The toggle goes straight to index 1, the last of the two zoom levels, and the view then
    // eases to its 15 degrees over the following frames.
    EXPECT_EQ(gun->IndexZoom, 1);
    Frames(60);
    EXPECT_NEAR(view_->fieldOfView(), 15.0f, 0.5f);
    gun->ZoomToggle();
    EXPECT_FALSE(gun->Zooming);

    Frames(20);
    ASSERT_TRUE(Fire(*gun));
    EXPECT_EQ(gun->gunState, GunBase::kReloadCheck) << "the last cartridge of the magazine went in";
    // Both conditions are needed: the state alone does not show that the magazine was refilled to
    // its size of 2.
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == GunBase::kReady && gun->Clip == gun->ClipSize; }));
}
