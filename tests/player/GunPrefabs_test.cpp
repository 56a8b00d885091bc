/*
 * Holds the content's gun prefabs in a minimal rig and checks both their design values and the
 * timing these values produce. Hold builds a rig around a prefab and fills the fixture's rig,
 * camera and clip fields, which the shared Fire, FramesUntil and ShellsOut helpers and the tests
 * then work with. The first test compares the prefabs with a table; the later ones fire or reload
 * a gun and measure game time, shells and states until it is ready again.
 */
#include "content/prefabs/GunPrefabs.h"

#include "classic/AS_Bullet.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/MecanimControl.h"
#include "tests/player/GunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hunt::test {
namespace {

using engine::GameObject;

// The content's gun prefabs held by a minimal rig: a root with its first-person controller and a view
// camera that the gun is given, as the rig's weapon switcher gives it.
class GunPrefabTests : public GunFixture {
protected:
    // The prefabs have to be registered before Hold looks one up by name.
    GunPrefabTests() { content::prefabs::RegisterGunPrefabs(); }

    // Stands in for MakeGun, so it sets the fixture's clips_, rig_ and view_ itself. The
    // controller sits on the root because the gun takes its FPSmotor from there, and the camera is
    // assigned after the gun wakes but before its first frame runs.
    Gun* Hold(const std::string& prefab) {
        GameObject* rig = GameObject::Create("Rig");
        rig->AddComponent<engine::CharacterController>();
        rig->AddComponent<FPSController>();
        GameObject* view = GameObject::Create("View", rig->transform());
        auto* camera = view->AddComponent<engine::Camera>();
        view->AddComponent<engine::AudioListener>();
        GameObject* held = engine::Object::Instantiate(engine::Prefab(prefab), view->transform());
        Gun* gun = held->GetComponent<Gun>();
        gun->NormalCamera = camera;
        clips_ = gun->myMecanimControl.get();
        rig_ = rig;
        view_ = camera;
        Frames(1);
        return gun;
    }
};

TEST_F(GunPrefabTests, EveryGunComesWithItsModelClipsSoundsAndDesignValues) {
    struct Case {
        const char* prefab;
        bool boltAction;
        bool semiAuto;
        bool shells;
        int pellets;
    };
    const Case cases[] = {{"Gun_SniperRifle", false, true, true, 1},
                          {"Gun_PumpShotgun", false, false, true, 6},
                          {"Gun_BoltActionRifle", true, false, true, 1},
                          {"Gun_Crossbow", true, false, false, 1}};
    for (const Case& c : cases) {
        // Cleared for each prefab, so that a warning or error counted below belongs to the prefab
        // just built and is reported under its name.
        log_.Clear();
        Gun* gun = Hold(c.prefab);
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0) << c.prefab;
        ASSERT_NE(gun, nullptr) << c.prefab;
        EXPECT_EQ(gun->gameObject()->name(), std::string(c.prefab) + "(Clone)");
        EXPECT_EQ(gun->isBoltActionWeapon, c.boltAction) << c.prefab;
        EXPECT_EQ(gun->SemiAuto, c.semiAuto) << c.prefab;
        // The crossbow is the one entry without a shell spawn point, which is why its own test
        // expects no shell to leave the pool.
        EXPECT_EQ(static_cast<bool>(gun->ShellSpawn), c.shells) << c.prefab;
        EXPECT_EQ(gun->BulletNum, c.pellets) << c.prefab;
        EXPECT_FALSE(gun->ZoomFOVLists.empty()) << c.prefab;
        EXPECT_GT(gun->ClipSize, 0) << c.prefab;
        EXPECT_TRUE(gun->myAudiosource) << c.prefab;
        EXPECT_TRUE(gun->MuzzlePoint) << c.prefab;
        ASSERT_TRUE(gun->sAsBullet) << c.prefab;
        EXPECT_TRUE(gun->sAsBullet->FleshHitVfx.name() == "Vfx_FleshHit") << c.prefab;
        EXPECT_TRUE(gun->clsSounds.GunFire && gun->clsSounds.BoltStart && gun->clsSounds.BoltEnd &&
                    gun->clsSounds.ReloadStart && gun->clsSounds.ReloadEnd)
            << c.prefab;
        EXPECT_EQ(gun->FPSmotor.get(), rig_->GetComponent<FPSController>()) << c.prefab;

        ASSERT_TRUE(gun->myMecanimControl) << c.prefab;
        for (const char* clip : {"Idle", "Shoot", "Reload", "Bolt"}) {
            MecanimControl::Record record = clips_->GetAnimationData(clip);
            ASSERT_TRUE(record && record->clip) << c.prefab << " " << clip;
            EXPECT_GT(record->length, 0.0f) << c.prefab << " " << clip;
        }
        EXPECT_EQ(clips_->GetAnimationData("Idle")->wrapMode, engine::WrapMode::Loop);
        EXPECT_EQ(clips_->GetAnimationData("Shoot")->wrapMode, engine::WrapMode::Once);
        EXPECT_FALSE(gun->transform()
                         ->Find("Model")
                         ->gameObject()
                         ->GetComponentsInChildren<engine::MeshRenderer>()
                         .empty());
        // Destroyed at once, so the next prefab is not built beside the previous rig.
        engine::Object::DestroyImmediate(rig_);
    }
}

TEST_F(GunPrefabTests, TheBoltActionRifleWorksItsBoltBetweenShots) {
    Gun* gun = Hold("Gun_BoltActionRifle");
    EXPECT_FLOAT_EQ(clips_->GetAnimationData("Bolt")->length, 1.0f);
    engine::Transform* bolt = gun->transform()->Find("Model/Bolt");
    ASSERT_NE(bolt, nullptr);
    // Counted before the shot, so the later check sees only the shells this shot throws.
    int before = ShellsOut();
    ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
    float shot = engine::Time::time();
    float boltTravel = 0.0f;
    ASSERT_TRUE(FramesUntil([&] {
        // The bolt moves towards negative z, and -0.05 is the position the travel is measured
        // from: z = -0.12 gives 0.07. The largest value is kept because the bolt may be back at
        // rest when the gun is ready. A travel above 0.05 means that z went below -0.10.
        boltTravel = std::max(boltTravel, -0.05f - bolt->localPosition().z);
        return gun->gunState == Gun::kReady && gun->AmmoIn == 1;
    }));
    float ready = engine::Time::time() - shot;
    // The time covers the cooldown and most of the one-second bolt clip, so a gun that skipped
    // either would be ready too early.
    EXPECT_GE(ready, 1.70f);
    EXPECT_LE(ready, 1.80f);
    EXPECT_EQ(ShellsOut() - before, 1);
    EXPECT_GT(boltTravel, 0.05f) << "the bolt clip pulls the bolt back";
}

TEST_F(GunPrefabTests, ThePumpShotgunLoadsItsTubeShellByShell) {
    Gun* gun = Hold("Gun_PumpShotgun");
    ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
    // Reload is accepted only in the ready state, so the gun first finishes chambering after its
    // shot.
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kReady && gun->AmmoIn == 1; }));
    gun->Reload();
    // The clock starts at the request, so the short way to the refill state counts too. Six shells
    // within 3 to 4 seconds leave roughly 0.5 to 0.67 seconds for each.
    float start = engine::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kRefill; }));
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState != Gun::kRefill; }));
    EXPECT_EQ(gun->bulletsLoaded, gun->ClipSize);
    EXPECT_EQ(gun->Clip, gun->ClipSize);
    float took = engine::Time::time() - start;
    EXPECT_GT(took, 3.0f) << "six shells take their time";
    EXPECT_LT(took, 4.0f);
}

TEST_F(GunPrefabTests, TheCrossbowReloadsAndCocksAfterEveryShot) {
    Gun* gun = Hold("Gun_Crossbow");
    int before = ShellsOut();
    ASSERT_TRUE(FramesUntil([&] { return Fire(*gun); }));
    // The state changes inside the fire request itself, since FramesUntil stops as soon as Fire
    // succeeds.
    EXPECT_EQ(gun->gunState, Gun::kReloadCheck) << "a single bolt: the magazine is empty at once";
    float shot = engine::Time::time();
    ASSERT_TRUE(FramesUntil([&] { return gun->gunState == Gun::kReady && gun->AmmoIn == 1; }));
    float ready = engine::Time::time() - shot;
    EXPECT_GT(ready, 2.0f);
    EXPECT_LT(ready, 3.0f);
    // The reload puts one bolt in the magazine and cocking moves it to the chamber, so a ready
    // crossbow has AmmoIn 1 and Clip 0.
    EXPECT_EQ(gun->Clip, 0);
    EXPECT_EQ(ShellsOut() - before, 0);
}

TEST_F(GunPrefabTests, TheSniperRifleChambersWithEachShot) {
    Gun* gun = Hold("Gun_SniperRifle");
    int before = ShellsOut();
    int shots = 0;
    // Fire is asked on every frame and mostly refused by the fire rate; the 300 frames only bound
    // the loop if the gun stops firing. No frame may show the cooldown state, because this gun
    // chambers as part of the shot and throws one shell with it.
    for (int i = 0; i < 300 && shots < gun->ClipSize; ++i) {
        shots += Fire(*gun) ? 1 : 0;
        EXPECT_NE(gun->gunState, Gun::kCooldown);
        Frames(1);
    }
    EXPECT_EQ(shots, gun->ClipSize);
    EXPECT_EQ(ShellsOut() - before, shots);
}

} // namespace
} // namespace hunt::test
