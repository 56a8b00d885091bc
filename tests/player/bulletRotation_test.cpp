/*
 * Steps the older bullet camera through whole flights and checks what is left when one ends. A
 * bullet is either fired by the gun or placed with Launch, then frames run until it hits, meets
 * scenery or reaches its time cap. Much of what it touches is static or global: the latest bullet,
 * its target, the time scale and the physics step. So the tests check that the gun, creature,
 * sound and controls come back as carefully as they check the damage. Shooter, blood effect and
 * cap are set after the bullet exists but before the next frame is stepped.
 */
#include "player/bulletRotation.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "content/prefabs/BulletPrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/sdk/SmoothFollow.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "player/ActionBullet.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/MecanimControl.h"
#include "player/bulletRotation_Backup_2022_02_23.h"
#include "player/camerSlowMo.h"
#include "tests/player/BulletCameraFixture.h"

#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::AICharacter;

// The physics step the older bullet camera leaves behind.
constexpr float kLegacyStep = 0.0167f;

// Gives each test a gun that spawns the older bullet prefab, with the newer action bullet switched
// off, so that Shoot() takes the older path.
class LegacyBulletTests : public BulletCameraFixture {
protected:
    void SetUp() override {
        gun_ = MakeShotGun();
        main_->UseNewActionBullet = false;
        gun_->bulletslow = engine::Prefab(hunt::content::prefabs::kLegacyBulletPrefab);
    }
    void TearDown() override {
        // These two are static, and the designer-move test changes them to 5 and 10. Left that
        // way, they would carry over into later tests of the same run.
        engine::SmoothFollow::distance = 10.0f;
        engine::SmoothFollow::height = 5.0f;
        BulletCameraFixture::TearDown();
    }
    // A copy of `prefab` at `from` flying along +Z, shown the test's flesh-hit effect.
    template <class Bullet = bulletRotation>
    Bullet* Launch(const Vector3& from, const char* prefab = hunt::content::prefabs::kLegacyBulletPrefab) {
        // No gun takes part here, so a test that needs a particular shooter calls SetShooter
        // itself. `Bullet` has to be a component on the root of `prefab`, because the result is
        // used unchecked.
        GameObject* copy =
            engine::Object::Instantiate(engine::Prefab(prefab), from, engine::Quaternion::identity);
        auto* bullet = copy->GetComponent<Bullet>();
        bullet->blood = engine::Prefab("Test_FleshHitsEffect");
        return bullet;
    }
    // `distance` in front of the chest of `creature` (which faces -Z).
    static Vector3 InFrontOf(const AICharacter* creature, float distance) {
        // The creature may have been placed in this same frame; the collider's bounds are read
        // only after the physics side has the new transforms.
        engine::Physics::SyncTransforms();
        // For a deer at z = 8 and a distance of 6 the start is near z = 2, and the flight along +Z
        // leads straight into the chest.
        return Zone(creature, "Chest")->GetComponent<engine::Collider>()->bounds().center -
               Vector3(0.0f, 0.0f, distance);
    }
    static int Bullets() { return static_cast<int>(engine::FindObjectsOfType<LegacyBulletCamera>().size()); }
    void ExpectLegacyEnd() {
        // Holds only once the bullet is gone, so callers step frames until then first.
        ExpectGunRestored(*gun_);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), kLegacyStep);
        EXPECT_FALSE(bulletRotation::SniperTarget);
        EXPECT_EQ(Bullets(), 0);
    }

    Gun* gun_ = nullptr;
};

TEST_F(LegacyBulletTests, TheOlderBulletCrawlsAtTheGunsSlowTimeHitsOnceAndGivesTheLiveGunBack) {
    SetTargets(3, 2);
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    // Enough to outlive the hit: 1000 - 300 leaves 700, which shows the exact damage and would
    // reveal a second hit.
    deer->currentHealth = 1000.0f;
    PutOnCentreRay(deer, "Head", 12.0f);
    // The muzzle on the view's centre line, so that the bullet's own short ray meets the head.
    engine::Transform* eye = view_->transform();
    gun_->MuzzlePoint->SetPosition(eye->position() + eye->forward() * 0.5f);
    gun_->Shoot();
    ASSERT_EQ(Bullets(), 1);
    EXPECT_EQ(engine::FindObjectOfType<ActionBullet>(), nullptr);
    // A Ref turns false when its object is destroyed, which the wait for the end below relies on;
    // a raw pointer would dangle.
    engine::Ref<bulletRotation> bullet = bulletRotation::insctance;
    ASSERT_TRUE(bullet);
    // Shoot() made this bullet, so Launch had no chance to set the effect that fleshHits_ counts.
    bullet->blood = engine::Prefab("Test_FleshHitsEffect");
    EXPECT_EQ(bullet->shooter.get(), gun_);
    EXPECT_EQ(bulletRotation::SniperTarget.get(), deer->transform());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.02f);
    EXPECT_FALSE(view_->GetComponent<engine::AudioListener>()->enabled()) << "the bullet camera is the ear";
    EXPECT_FALSE(input_->enabled());
    EXPECT_FALSE(touch_->enabled());
    Vector3 from = bullet->transform()->position();

    Seconds(1.0f);
    EXPECT_NEAR(Vector3::Distance(bullet->transform()->position(), from), 0.6f, 0.01f)
        << "30 units a second of game time at 0.02";
    // About 11.5 units lie between muzzle and head; at 0.6 units a real second that is some 19 s,
    // so 25 s of frames leaves room.
    ASSERT_TRUE(FramesUntil([&] { return bullet->EnemyHit; }, 25 * 60));
    EXPECT_FLOAT_EQ(deer->currentHealth, 700.0f) << "100 x the head's 3";
    EXPECT_EQ(InUse(fleshHits_), 1);
    EXPECT_EQ(fleshHits_->ActiveGos.back()->transform()->parent(), Zone(deer, "Head")->transform());
    ASSERT_TRUE(bullet->Cam) << "the camera is left behind near the creature";
    EXPECT_EQ(bullet->Cam->transform()->parent(), nullptr);
    // Kept apart from the bullet, so that the camera's own destruction can be checked after the
    // bullet has gone.
    engine::Ref<GameObject> released = bullet->Cam;

    // 0.3 / 0.02 is 15 real seconds; the limit allows one more.
    ASSERT_TRUE(FramesUntil([&] { return !bullet; }, 16 * 60)) << "0.3 s of game time at 0.02";
    EXPECT_FLOAT_EQ(deer->currentHealth, 700.0f) << "one hit";
    EXPECT_FALSE(released);
    ExpectLegacyEnd();
    EXPECT_TRUE(view_->GetComponent<engine::AudioListener>()->enabled());
    EXPECT_TRUE(touch_->enabled()) << "a target remains";
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f) << "the creature is let go";
}

TEST_F(LegacyBulletTests, ABulletThatMeetsNoCreatureEndsWithoutDamage) {
    // `cap` is the bullet's limit in real seconds. At 120 it lies far beyond `endsWithin`, so
    // those two flights must end for another reason; at 2.0 against 2.1 the cap itself has to end
    // the third.
    const struct {
        const char* why;
        bool rock;
        bool blood;
        float cap;
        float endsWithin; // real seconds
    } cases[] = {
        {"scenery first: the end comes at once", true, true, 120.0f, 0.5f},
        {"a zone without blood: nothing shows and nothing is dealt", false, false, 120.0f, 1.0f},
        {"nothing ahead: the flight ends at its cap", false, true, 2.0f, 2.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetTargets(3, 0);
        AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 8.0f});
        Vector3 from = InFrontOf(deer, 6.0f);
        // A short cap marks the case with nothing ahead, and the sideways shift takes the deer off
        // the path.
        if (c.cap < 100.0f) {
            from.x += 10.0f; // nothing on its path
        }
        GameObject* rock = nullptr;
        if (c.rock) {
            rock = GameObject::Create("Rock");
            // Halfway between the start and the chest 6 units away, so the bullet reaches the rock
            // first.
            rock->transform()->SetPosition(from + Vector3(0.0f, 0.0f, 3.0f));
            rock->AddComponent<engine::BoxCollider>();
        }
        // Compared with the count after the flight, so effects already in use do not matter.
        int effects = InUse(fleshHits_);
        ArmGun(*gun_, deer, 1.0f);
        bulletRotation* bullet = Launch(from);
        bullet->SetShooter(gun_);
        bullet->maxFlightRealTime = c.cap;
        if (!c.blood) {
            bullet->blood = engine::Prefab();
        }
        ASSERT_TRUE(FramesUntil([] { return Bullets() == 0; }, static_cast<int>(c.endsWithin * 60.0f)));
        ExpectLegacyEnd();
        EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f);
        EXPECT_EQ(InUse(fleshHits_), effects);
        EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f);
        // Each case builds its deer and rock in the same places; leftovers would stand in the next
        // bullet's path.
        engine::Object::DestroyImmediate(deer->gameObject());
        if (rock != nullptr) {
            engine::Object::DestroyImmediate(rock);
        }
    }
}

TEST_F(LegacyBulletTests, OnAMachineGunRigTheEndGivesBackTheRigsFirer) {
    AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 8.0f});
    StandInFirer* firer = ArmMachineGunRig(deer);
    bulletRotation* bullet = Launch(InFrontOf(deer, 6.0f));
    // Nothing called SetShooter: the bullet found this firer by itself.
    EXPECT_EQ(bullet->shooter.get(), firer) << "the firer of a rig that registered no live gun";
    ASSERT_TRUE(FramesUntil([] { return Bullets() == 0; }, 120));
    EXPECT_EQ(firer->restored, 1);
    EXPECT_FALSE(firer->ActionSlowMotion);
    EXPECT_TRUE(firer->view->enabled());
    EXPECT_FLOAT_EQ(deer->currentHealth, 0.0f) << "100 on a 100-health creature";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_TRUE(hudPanel_->activeSelf());
}

TEST_F(LegacyBulletTests, TheBackupCopyIsPushedByPhysicsAndLogsItsHit) {
    AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 8.0f});
    deer->currentHealth = 1000.0f;
    ArmGun(*gun_, deer, 1.0f);
    // The component type and the prefab are chosen separately and have to match, so both are named
    // here.
    auto* bullet = Launch<bulletRotation_Backup_2022_02_23>(
        InFrontOf(deer, 6.0f), hunt::content::prefabs::kLegacyBulletBackupPrefab);
    bullet->SetShooter(gun_);
    EXPECT_EQ(bulletRotation_Backup_2022_02_23::insctance.get(), bullet);
    EXPECT_FALSE(bulletRotation::insctance) << "its own most recent bullet";
    EXPECT_TRUE(bullet->CamPosition);
    // Counted before the flight, so that the check below sees exactly one new line from this hit.
    int errors = log_.Count(engine::LogLevel::Error, "Hit 01 RaycastHit");
    Frames(6);
    EXPECT_GT(bullet->rigid->velocity().z, 0.0f) << "pushed along its forward axis";
    EXPECT_GT(bullet->transform()->position().z, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return bullet->EnemyHit; }, 600));
    EXPECT_LT(deer->currentHealth, 1000.0f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error, "Hit 01 RaycastHit"), errors + 1);
    Seconds(0.5f);
    EXPECT_FALSE(gun_->ActionSlowMotion) << "its end lets the creature and the gun's branch go";
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f);
}

TEST_F(LegacyBulletTests, TheOlderCameraWatchesItsTargetAndServesItsDesignerMoves) {
    // The group sits two levels below the touch controls and starts invisible, so its later alpha
    // of 1 can only come from the delayed call.
    engine::Transform* panel = GameObject::Create("Panel", touch_->transform())->transform();
    auto* group = GameObject::Create("Group", panel)->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    ArmGun(*gun_, nullptr, 1.0f);
    bulletRotation* bullet = Launch({0.0f, 50.0f, 0.0f}); // nothing on its path
    bullet->SetShooter(gun_);
    auto* watcher = engine::FindObjectOfType<camerSlowMo>();
    ASSERT_NE(watcher, nullptr);
    watcher->LookAtTarget->SetLocalPosition({0.0f, 0.0f, 2.0f});
    Frames(1);
    EXPECT_EQ(camerSlowMo::cam.get(), watcher->transform());
    engine::Transform* eye = watcher->transform();
    Vector3 toTarget = (watcher->LookAtTarget->position() - eye->position()).normalized();
    // A dot product above 0.9999 means the view is within about 0.8 degrees of the target.
    EXPECT_GT(Vector3::Dot(eye->forward(), toTarget), 0.9999f);

    watcher->smoothdelay();
    EXPECT_TRUE(eye->GetComponent<engine::SmoothFollow>()->enabled());
    watcher->camerashakedelay1();
    EXPECT_FLOAT_EQ(engine::SmoothFollow::distance, 5.0f);
    EXPECT_FLOAT_EQ(engine::SmoothFollow::height, 10.0f);
    // 2.9 s and then 3.1 s bracket the delay: still hidden just before it, visible just after.
    Seconds(2.9f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the touch controls show again 3 s later";
    watcher->uni();
    EXPECT_EQ(eye->parent(), nullptr);
}

} // namespace
} // namespace hunt::test
