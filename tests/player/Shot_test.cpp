/*
 * Fires guns built by the shot fixture in a played level and checks what a shot does to creatures,
 * obstacles, effect pools, sounds and the level's shared state. An ordinary shot deals its damage
 * inside the Shoot call, so those tests can check results without running a frame. When the last
 * target is hit from far enough, the gun deals no damage itself: it slows time, hides the
 * shooter's view and hands over to a single ActionBullet, which runs over many frames and finally
 * gives everything back. Counts are mostly compared with a reading taken just before the shot,
 * because pools and voices carry over between shots.
 */
#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/sdk/FlockController.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Weapon.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/ActionBullet.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/MecanimControl.h"
#include "services/AdsManager.h"
#include "tests/player/ShotFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::AICharacter;

class ShotTests : public ShotFixture {
protected:
    // Counts the live bullet-camera projectiles in the scene. An ordinary shot creates none, so
    // zero is how the tests tell that the decisive path was not taken.
    static int Bullets() { return static_cast<int>(engine::FindObjectsOfType<ActionBullet>().size()); }
    // A box in the way of the centre ray, `distance` ahead of the view.
    GameObject* Obstacle(const char* name, float distance, const char* tag = nullptr) {
        GameObject* go = GameObject::Create(name);
        // The offset runs along world z, so the box lies on the centre ray only while the view
        // looks straight down +z. The box is 1 deep around this point, so its near face is half a
        // unit closer: 9.5 for a distance of 10.
        go->transform()->SetPosition(view_->transform()->position() + Vector3(0.0f, 0.0f, distance));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2.0f, 2.0f, 1.0f));
        if (tag != nullptr) {
            go->SetTag(tag);
        }
        // A box created in this frame has to reach the physics scene before a raycast can strike
        // it, and the tests shoot without running a frame in between.
        engine::Physics::SyncTransforms();
        return go;
    }
};

// Damage 40 on a head of multiplier 3 is 120, more than the full 100, so this also shows that
// health stops at 0 and does not go to -20.
TEST_F(ShotTests, AHeadShotOfFortyKillsAFullHealthCreatureAndASecondShotPassesThroughTheBody) {
    Gun* gun = MakeShotGun(1, 40);
    SetTargets(3, 0);
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    PutOnCentreRay(deer, "Head", 20.0f);
    ASSERT_FLOAT_EQ(Zone(deer, "Head")->damageMultiplier, 3.0f);
    ASSERT_FLOAT_EQ(deer->currentHealth, 100.0f);
    int voices = Voices();

    gun->Shoot();
    EXPECT_FALSE(deer->IsAlive());
    EXPECT_FLOAT_EQ(deer->currentHealth, 0.0f);
    EXPECT_EQ(main_->TempData.TargetsKilled, 1);
    EXPECT_EQ(Voices(), voices + 2) << "the shot and the hit";
    // This must be an ASSERT, because the next check reads ActiveGos[0], which does not exist if
    // nothing was struck.
    ASSERT_EQ(InUse(fleshHits_), 1);
    EXPECT_EQ(fleshHits_->ActiveGos[0]->transform()->parent(), Zone(deer, "Head")->transform())
        << "the flesh hit sticks to the struck zone";
    EXPECT_EQ(InUse(muzzles_), 1);
    EXPECT_EQ(gun->AmmoIn, 0) << "the cartridge is spent";
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_EQ(Bullets(), 0);

    // The first shot leaves the gun cooling down with an empty chamber. Shooting again at once
    // would be refused, and the checks on the corpse would then prove nothing. The voice count is
    // read again after the wait, since sounds may have ended meanwhile.
    UntilReady(*gun);
    voices = Voices();
    gun->Shoot();
    EXPECT_EQ(Voices(), voices + 1) << "only the shot: the dead body's colliders are off";
    EXPECT_FLOAT_EQ(deer->currentHealth, 0.0f);
    EXPECT_EQ(main_->TempData.TargetsKilled, 1) << "a kill counts once";
    EXPECT_EQ(InUse(fleshHits_), 1);
}

TEST_F(ShotTests, AShotgunKillLeavesTheProtectedAnimalBehindUntouched) {
    Gun* gun = MakeShotGun(3, 40); // the first pellet on the head kills
    SetTargets(3, 0);
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    PutOnCentreRay(deer, "Head", 15.0f);
    AICharacter* protectedDeer = SpawnCreature("Deer", {60.0f, 0.0f, 0.0f});
    // The second deer is marked as one whose death fails the level. It stands 10 units behind the
    // first on the same ray, so a pellet passing through the killed animal would reach it.
    protectedDeer->SetFailLevelOnDeath(true);
    PutOnCentreRay(protectedDeer, "Head", 25.0f);
    // The near deer still stands in front: the centre ray strikes it.
    Vector3 point;
    std::string struck;
    // Checks the setup before firing: 20 lies midway between the heads at 15 and 25, so a strike
    // closer than that belongs to the near deer.
    ASSERT_TRUE(CentreHit(point, struck));
    ASSERT_LT(point.z - view_->transform()->position().z, 20.0f) << struck;

    gun->Shoot();
    EXPECT_FALSE(deer->IsAlive());
    EXPECT_TRUE(protectedDeer->IsAlive());
    EXPECT_FLOAT_EQ(protectedDeer->currentHealth, 100.0f) << "every pellet struck what stood there";
    // The first pellet deals 40 x 3 = 120 and kills, yet the other two still land on the same
    // body. Colliders switched off by a death therefore matter from the next shot on, not within
    // the same one.
    EXPECT_EQ(InUse(fleshHits_), 3) << "all three pellets struck the near deer";
}

TEST_F(ShotTests, EveryPelletDealsTheBulletsDamageTimesTheZonesMultiplier) {
    // The expected loss is pellets x damage x multiplier: 3 x 10 x 2 = 60 on the chest, 2 x 5 x 3
    // = 30 on the head and 3 x 10 x 0.5 = 15 on the hand. All rows stay below 100 so that no kill
    // cuts the sum short.
    const struct {
        int pellets;
        int damage;
        const char* zone;
        float loss;
    } cases[] = {
        {3, 10, "Chest", 60.0f}, // the shotgun: three pellets on a zone of multiplier 2
        {1, 10, "Chest", 20.0f},
        {2, 5, "Head", 30.0f},
        {3, 10, "L_Hand", 15.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pellets) + " x " + std::to_string(c.damage) + " on " + c.zone);
        Gun* gun = MakeShotGun(c.pellets, c.damage);
        SetTargets(3, 0);
        AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
        PutOnCentreRay(deer, c.zone, 15.0f);
        // Effects from earlier rows may still be in use, so the pools are compared with these
        // readings and not with zero.
        int flesh = InUse(fleshHits_);
        int muzzle = InUse(muzzles_);
        gun->Shoot();
        EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f - c.loss);
        EXPECT_EQ(InUse(fleshHits_), flesh + c.pellets) << "one flesh hit per pellet";
        EXPECT_EQ(InUse(muzzles_), muzzle + c.pellets);
        EXPECT_EQ(gun->AmmoIn, 0) << "one cartridge for all pellets";
        // The deer and the rig go at once, not at the end of a frame, or the next row's ray could
        // strike the old deer before the new one.
        engine::Object::DestroyImmediate(deer->gameObject());
        engine::Object::DestroyImmediate(rig_);
    }
}

TEST_F(ShotTests, AShotAtTheSkyOrATreeUsesTheCartridgeSoundsAndKicksButDamagesNothing) {
    const struct {
        const char* target; // nullptr: the sky
        const char* tag;
        int groundHits;
    } cases[] = {
        {nullptr, nullptr, 0},
        {"Tree", nullptr, 0},
        {"Rock", "Ground", 1}, // the ground effect is only for surfaces tagged "Ground"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target != nullptr ? c.target : "sky");
        Gun* gun = MakeShotGun(1, 40);
        gun->Clip = 5;
        SetTargets(1, 0); // even the last target's shot stays ordinary off a hit zone
        AICharacter* deer = SpawnCreature("Deer", {0.0f, 0.0f, 40.0f});
        // The deer stands 6 units off the ray, so it is alive in the level but out of the shot's
        // way. Unchanged health then shows that damage follows the ray and not mere presence.
        MoveCreature(deer, {6.0f, 0.0f, 20.0f}); // beside the ray
        GameObject* obstacle = c.target != nullptr ? Obstacle(c.target, 10.0f, c.tag) : nullptr;
        int voices = Voices();
        int ground = InUse(groundHits_);
        // Cleared so that the kick read after the shot comes from this shot alone.
        controller_->stunY = 0.0f;

        gun->Shoot();
        EXPECT_EQ(gun->AmmoIn, 0);
        EXPECT_EQ(gun->gunState, Gun::kCooldown);
        EXPECT_EQ(Voices(), voices + 1);
        EXPECT_FLOAT_EQ(controller_->stunY, gun->KickPower);
        EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f);
        EXPECT_EQ(InUse(fleshHits_), 0);
        EXPECT_EQ(InUse(groundHits_), ground + c.groundHits);
        // Normal time and no bullet show that the last remaining target does not trigger the
        // slow-motion path when the ray misses its hit zones.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(Bullets(), 0);
        if (c.groundHits > 0) {
            // The newest effect is the last one in the active list. The box face towards the
            // shooter has the normal (0, 0, -1), so an effect turned along it has a forward z of
            // -1.
            Vector3 facing = groundHits_->ActiveGos.back()->transform()->forward();
            EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "the effect looks along the surface normal";
        }
        if (obstacle != nullptr) {
            engine::Object::DestroyImmediate(obstacle);
        }
        engine::Object::DestroyImmediate(deer->gameObject());
        engine::Object::DestroyImmediate(rig_);
    }
}

TEST_F(ShotTests, HeldFireShootsOncePerFireRateAndOnlyWhenReady) {
    Gun* gun = MakeShotGun(1, 1);
    gun->SemiAuto = true; // chambers with the shot, so only the fire rate holds it back
    // A clip this large cannot run dry in 90 frames, so no reload stretches the gaps being
    // measured.
    gun->Clip = 1000;
    std::vector<float> shots;
    for (int frame = 0; frame < 90; ++frame) {
        // Shoot is called on every frame as if the trigger were held. A changed timefire is the
        // sign that a call really fired, so the list collects the times of accepted shots only.
        float before = gun->timefire;
        gun->Shoot();
        if (gun->timefire != before) {
            shots.push_back(gun->timefire);
        }
        Frames(1);
    }
    // Without enough shots the loop below would check few gaps or none and still pass. Six shots
    // give five gaps.
    ASSERT_GE(shots.size(), 6u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        float gap = shots[i] - shots[i - 1];
        // The gun waits until more than FireRate has passed, hence the strict comparison. A shot
        // can start only on a frame, so the gap overshoots the rate a little; two frames of 1/60 s
        // are allowed for that.
        EXPECT_GT(gap, gun->FireRate);
        EXPECT_LT(gap, gun->FireRate + 2.0f / 60.0f);
    }

    // Each row breaks exactly one of the three conditions for firing and keeps the other two, so a
    // refusal can be traced to that one condition.
    const struct {
        const char* why;
        bool active;
        bool playing;
        int state;
    } refused[] = {
        {"an inactive gun", false, true, Gun::kReady},
        {"a level not being played", true, false, Gun::kReady},
        {"a gun that is not ready", true, true, Gun::kCooldown},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.why);
        // Lets the fire rate run out, so that it cannot be the cause of the refusal. Five gaps
        // fitted into 90 frames above, which puts the rate below 0.3 s.
        Seconds(0.5f);
        gun->Active = r.active;
        main_->TempData.IsLevelPlaying = r.playing;
        // The state is forced after the wait and right before the shot. Set earlier, the gun's own
        // machine would have frames in which to move it on.
        gun->gunState = r.state;
        int voices = Voices();
        int clip = gun->Clip;
        float last = gun->timefire;
        gun->Shoot();
        EXPECT_EQ(gun->Clip, clip);
        EXPECT_EQ(gun->timefire, last);
        EXPECT_EQ(Voices(), voices);
        EXPECT_EQ(gun->gunState, r.state);
        // Puts all three conditions back, so that the next row again differs in one of them and
        // the gun runs normally during its wait.
        gun->Active = true;
        main_->TempData.IsLevelPlaying = true;
        gun->gunState = Gun::kReady;
    }
}

TEST_F(ShotTests, AnEmptyChamberFiresNothingAndADryGunGoesToItsReloadCheck) {
    Gun* gun = MakeShotGun(1, 10);
    auto* flock = GameObject::Create("Flock")->AddComponent<engine::FlockController>();
    Frames(1);
    Seconds(0.5f);
    // Chamber and clip are set after the waiting and no frame runs before the shots, so the gun's
    // machine cannot chamber a round in between.
    gun->AmmoIn = 0;
    gun->Clip = 3;
    int voices = Voices();
    gun->Shoot();
    EXPECT_EQ(gun->gunState, Gun::kReady) << "a magazine left: the machine chambers next";
    EXPECT_EQ(Voices(), voices);
    EXPECT_EQ(flock->fleeingCount(), 0) << "no shot, no scare";
    // The second call differs from the first only in the clip: with 3 rounds the gun stays ready,
    // with 0 it moves to the reload check. Neither call makes a sound.
    gun->Clip = 0;
    gun->Shoot();
    EXPECT_EQ(gun->gunState, Gun::kReloadCheck);
    EXPECT_EQ(Voices(), voices);
}

TEST_F(ShotTests, EveryShotScaresTheBirds) {
    Gun* gun = MakeShotGun(1, 10);
    GameObject* holder = GameObject::Create("Flock");
    holder->transform()->SetPosition({0.0f, 0.0f, 60.0f});
    auto* flock = holder->AddComponent<engine::FlockController>();
    // The number of birds is set before the first frame, in which the flock starts up.
    flock->birdCount = 5;
    Frames(1);
    Seconds(0.5f);
    // Shows that the birds are calm without a shot, so the five fleeing birds below are the shot's
    // doing. The flock is 60 units away and nothing is hit near it.
    ASSERT_EQ(flock->fleeingCount(), 0);
    gun->Shoot();
    EXPECT_EQ(flock->fleeingCount(), 5);
}

TEST_F(ShotTests, TheMuzzleFlashNeedsAnUnzoomedOrdinaryWeaponOnADeviceThatIsNotLowEnd) {
    // The first row meets all conditions and flashes. Each other row changes a single flag, which
    // is enough to suppress the flash.
    const struct {
        bool zoomed;
        bool rewardedSkin;
        bool lowEnd;
        int flashes;
    } cases[] = {
        {false, false, false, 1},
        {true, false, false, 0},
        {false, true, false, 0},
        {false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zoomed ? "zoomed " : "") + (c.rewardedSkin ? "rewarded skin " : "") +
                     (c.lowEnd ? "low end" : ""));
        Gun* gun = MakeShotGun(1, 10);
        Seconds(0.5f);
        gun->Zooming = c.zoomed;
        gun->currWeapon->isRewardedSkin = c.rewardedSkin;
        AdsManager::isLowEndDevice = c.lowEnd;
        // Gives the ray a surface tagged for the ground effect. Zoom and a rewarded skin suppress
        // only the flash, while a low-end device loses the hit effect as well.
        GameObject* ground = Obstacle("Ground", 12.0f, "Ground");
        int before = InUse(muzzles_);
        int groundBefore = InUse(groundHits_);
        gun->Shoot();
        EXPECT_EQ(InUse(muzzles_), before + c.flashes);
        if (c.flashes > 0) {
            EXPECT_EQ(muzzles_->ActiveGos.back()->transform()->parent(), gun->MuzzlePoint.get());
        }
        EXPECT_EQ(InUse(groundHits_), groundBefore + (c.lowEnd ? 0 : 1))
            << "low-end devices skip hit effects";
        // These flags do not belong to the rig destroyed below: one sits on the weapon's data, the
        // other is static. Left set, they would spoil the following rows and tests.
        gun->currWeapon->isRewardedSkin = false;
        AdsManager::isLowEndDevice = false;
        engine::Object::DestroyImmediate(ground);
        engine::Object::DestroyImmediate(rig_);
    }
}

TEST_F(ShotTests, TheBulletCameraNeedsTheLastTargetStrictlyFartherThanTheMinimumOnADeviceThatIsNotLowEnd) {
    // Each row misses the bullet camera by one condition. The minimum distance is 5 and must be
    // exceeded, so 5.0 stays ordinary while 5.01 would qualify. Three targets with two killed
    // leave one, and with one killed leave two.
    const struct {
        const char* why;
        int total;
        int killed;
        float distance;
        bool lowEnd;
        bool tree;
    } ordinary[] = {
        {"at exactly the minimum distance", 3, 2, 5.0f, false, false},
        {"on a low-end device", 3, 2, 5.01f, true, false},
        {"with two targets left", 3, 1, 5.01f, false, false},
        {"on a tree in front of the creature", 3, 2, 5.01f, false, true},
    };
    for (const auto& c : ordinary) {
        SCOPED_TRACE(c.why);
        Gun* gun = MakeShotGun(3, 10);
        SetTargets(c.total, c.killed);
        AdsManager::isLowEndDevice = c.lowEnd;
        AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
        PutOnCentreRay(deer, "Head", 12.0f);
        // The tree stands at 8, in front of the head at 12, so the ray ends on it even though the
        // last deer is right behind.
        GameObject* tree = c.tree ? Obstacle("Tree", 8.0f) : nullptr;
        // Has to come after the deer and the tree are in place, because the distance is measured
        // back from whatever the centre ray strikes.
        PlaceGunBehindHit(*gun, c.distance);
        gun->Shoot();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(main_->TempData.IsActionBulletOn);
        EXPECT_FALSE(gun->ActionSlowMotion);
        EXPECT_EQ(Bullets(), 0);
        EXPECT_TRUE(view_->enabled());
        EXPECT_TRUE(hudPanel_->activeSelf());
        // Three pellets of 10 x 3 take 90 and leave 10. With the tree in the way the deer keeps
        // its 100.
        EXPECT_FLOAT_EQ(deer->currentHealth, c.tree ? 100.0f : 10.0f) << "an ordinary shot's damage";
        AdsManager::isLowEndDevice = false;
        if (tree != nullptr) {
            engine::Object::DestroyImmediate(tree);
        }
        engine::Object::DestroyImmediate(deer->gameObject());
        engine::Object::DestroyImmediate(rig_);
    }
}

// Sets up the one situation that leads to the bullet camera: a single target left, struck on a hit
// zone from just beyond the minimum distance of 5.
class DecisiveShotTests : public ShotTests {
protected:
    // The level's last deer, wounded to `health`, its head 12 units down the view and the gun placed
    // `distance` behind the point the shot strikes.
    AICharacter* LastDeer(Gun& gun, float health, float distance = 5.01f) {
        SetTargets(3, 2);
        AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
        deer->currentHealth = health;
        // The order matters: the head has to be on the ray before the gun is placed, since the
        // gun's position is worked out from the struck point.
        PutOnCentreRay(deer, "Head", 12.0f);
        PlaceGunBehindHit(gun, distance);
        return deer;
    }
    bool UntilBulletsGone(int maxFrames = 6000) {
        // The bullet lives in scaled time, so the frame limit is generous: 6000 frames are 100 s
        // of real time at 60 frames a second, but only 2 s at a time scale of 0.02.
        return FramesUntil([] { return Bullets() == 0; }, maxFrames);
    }
};

TEST_F(DecisiveShotTests, TheDecisiveShotFreezesTheCreatureAndHandsOverToExactlyOneBullet) {
    Gun* gun = MakeShotGun(3, 10);
    AICharacter* deer = LastDeer(*gun, 100.0f);
    int muzzle = InUse(muzzles_);
    controller_->stunY = 0.0f;

    gun->Shoot();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.02f);
    // The two values of 0.02 are unrelated: the first is the slowed time scale, this one is the
    // usual physics step, which must keep its value.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f) << "the gun leaves the physics step alone";
    EXPECT_TRUE(main_->TempData.IsActionBulletOn);
    EXPECT_TRUE(gun->ActionSlowMotion);
    // The checks below dereference the bullet, so the test has to stop here if there is none.
    ASSERT_EQ(Bullets(), 1) << "one bullet for the whole three-pellet shot";
    ActionBullet* bullet = engine::FindObjectOfType<ActionBullet>();
    // The time scale stays at the gun's 0.02 through the detachment and the arrival.
    bullet->LifeCycleCameraUnparent.TargetTimeScale = 0.02f;
    bullet->LifeCycleMinDistanceReached.TargetTimeScale = 0.02f;
    EXPECT_EQ(bullet->shooter.get(), gun);
    EXPECT_EQ(bullet->target.get(), Zone(deer, "Head")->transform());
    EXPECT_EQ(bullet->spawnPoint.get(), gun->MuzzlePoint.get());
    EXPECT_LT(Vector3::Distance(bullet->transform()->position(), gun->MuzzlePoint->position()), 1e-4f);
    EXPECT_LT(Vector3::Distance(bullet->transform()->forward(), view_->transform()->forward()), 1e-4f);

    // Damage is left to the bullet on its arrival. If the gun dealt it too, the creature would be
    // hit twice.
    EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f) << "the gun itself deals no damage";
    EXPECT_EQ(InUse(fleshHits_), 0);
    EXPECT_EQ(gun->TargetAICharacter.get(), deer);
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 0.0f) << "frozen";
    EXPECT_FALSE(input_->enabled()) << "the input mapper is off";
    EXPECT_FALSE(hudPanel_->activeSelf()) << "the HUD is hidden";
    EXPECT_FALSE(view_->enabled());
    EXPECT_FALSE(weaponView_->enabled());
    EXPECT_TRUE(gun->Zooming);
    EXPECT_FALSE(gun->isSlowMo);
    EXPECT_EQ(InUse(muzzles_), muzzle + 1) << "one loose muzzle flash";
    // An ordinary flash hangs on the muzzle point, but this one has no parent and so does not
    // depend on the weapon's own transform.
    EXPECT_EQ(muzzles_->ActiveGos.back()->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(controller_->stunY, gun->KickPower);
    EXPECT_EQ(gun->AmmoIn, 0) << "the firing machine advances as on any shot";
    EXPECT_EQ(gun->gunState, Gun::kCooldown);

    // Thirty frames are half a second of real time but only 0.01 s at the slow scale, so the
    // bullet is still in flight and nothing may have changed.
    Frames(30);
    EXPECT_EQ(Bullets(), 1);
    EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.02f);
}

TEST_F(DecisiveShotTests, TheBulletLandsKillsTheCreatureAndGivesTheShooterBack) {
    Gun* gun = MakeShotGun(1, 10);
    // Health 30 is exactly what one hit of 10 x 3 takes, so this bullet kills. The deer with 100
    // in the next test survives the same hit.
    AICharacter* deer = LastDeer(*gun, 30.0f);
    gun->Shoot();
    ASSERT_EQ(Bullets(), 1);
    // Held through Ref because both objects are destroyed during the test: the references then
    // read as false, where a raw pointer would dangle.
    engine::Ref<ActionBullet> bullet = engine::FindObjectOfType<ActionBullet>();
    engine::Ref<GameObject> bulletCamera = bullet->tBulletCamera->gameObject();
    // The time scale stays at the gun's 0.02 through the detachment and the arrival.
    bullet->LifeCycleCameraUnparent.TargetTimeScale = 0.02f;
    bullet->LifeCycleMinDistanceReached.TargetTimeScale = 0.02f;
    Frames(1);
    auto* viewEar = view_->GetComponent<engine::AudioListener>();
    EXPECT_FALSE(viewEar->enabled()) << "the bullet camera is the ear";

    ASSERT_TRUE(FramesUntil([&] { return bullet->isHit; }, 3000)) << "the bullet arrives";
    EXPECT_FALSE(deer->IsAlive()) << "its own damage, 10 x the head's 3, takes the last 30";
    // The level started with two of its three targets killed, and the bullet's kill is counted as
    // the third.
    EXPECT_EQ(main_->TempData.TargetsKilled, 3);
    EXPECT_EQ(InUse(fleshHits_), 1);
    EXPECT_FALSE(bullet->bulletBody->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.02f) << "still slow until the end";
    EXPECT_TRUE(main_->TempData.IsActionBulletOn);

    // The end comes 0.3 s of scaled time later: 15 s of real time at 0.02.
    Seconds(14.5f);
    EXPECT_TRUE(bullet);
    ASSERT_TRUE(UntilBulletsGone(120));
    Frames(1);
    EXPECT_FALSE(bullet);
    EXPECT_FALSE(bulletCamera);
    // From here on the checks mirror what the shot switched over: time, the level's flag, the
    // gun's own flags, both cameras, input, HUD and the ear. A new change made by the decisive
    // shot needs its return checked here too.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_FALSE(gun->ActionSlowMotion);
    EXPECT_FALSE(gun->Zooming);
    EXPECT_TRUE(view_->enabled());
    EXPECT_TRUE(weaponView_->enabled());
    EXPECT_TRUE(input_->enabled());
    EXPECT_TRUE(hudPanel_->activeSelf());
    EXPECT_TRUE(viewEar->enabled());
}

TEST_F(DecisiveShotTests, TheEndGivesBackTheGunThatFiredNotTheOneThatWokeLast) {
    Gun* fired = MakeShotGun(1, 10);
    // The fixture's members follow the most recently made gun, so the first gun's view and input
    // are kept here before the second one replaces them.
    engine::Camera* firedView = view_;
    engine::Ref<FPSInputController> firedInput = input_;
    AICharacter* deer = LastDeer(*fired, 100.0f);
    fired->Shoot();
    ASSERT_EQ(Bullets(), 1);
    Gun* crossbow = MakeGun({}); // a second gun wakes after the shot
    // Confirms that the shared instance now points to the other gun. A bullet that used it at the
    // end, and not its own shooter, would leave the first gun blind and without input.
    ASSERT_EQ(Gun::Instance.get(), crossbow);

    ASSERT_TRUE(UntilBulletsGone());
    EXPECT_FLOAT_EQ(deer->currentHealth, 70.0f) << "10 x 3 from the bullet";
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f) << "the surviving creature is let go";
    EXPECT_FALSE(fired->ActionSlowMotion);
    EXPECT_TRUE(firedView->enabled());
    EXPECT_TRUE(firedInput->enabled());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DecisiveShotTests, WithoutABulletTemplateTheShotStaysOrdinary) {
    Gun* gun = MakeShotGun(1, 10);
    // Only the template is taken away. LastDeer still meets the other conditions, so the fallback
    // is due to the missing template alone.
    gun->sActionBullet = engine::Prefab();
    AICharacter* deer = LastDeer(*gun, 100.0f);
    int warnings = log_.Count(engine::LogLevel::Warning);
    gun->Shoot();
    EXPECT_EQ(Bullets(), 0);
    EXPECT_GT(log_.Count(engine::LogLevel::Warning), warnings);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gun->ActionSlowMotion);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    // The fallback deals the ordinary damage at once, 10 x 3 = 30, and must leave nothing half
    // switched: time, creature speed, input and view are as before the shot.
    EXPECT_FLOAT_EQ(deer->currentHealth, 70.0f);
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f);
    EXPECT_TRUE(input_->enabled());
    EXPECT_TRUE(view_->enabled());
}

TEST_F(ShotTests, InTheDuelEveryDamagingPelletEndsTheTurnWithTheStruckZone) {
    auto* turns = GameObject::Create("TurnManager")->AddComponent<TurnManager>();
    level_->isMultiplayer = true;
    // Damage 1 costs the deer 3 health per head pellet, so it survives the whole test and can be
    // struck again.
    Gun* gun = MakeShotGun(3, 1);
    SetTargets(3, 0);
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    PutOnCentreRay(deer, "Head", 15.0f);
    gun->Shoot();
    // Each of the three pellets reports the head and adds 100, so the score is a sum over pellets
    // and not one result per shot.
    EXPECT_FLOAT_EQ(turns->playerScore, 300.0f) << "three pellets on the head";

    UntilReady(*gun);
    // Moves the deer well off the ray, so the same gun now misses while the duel is still on.
    MoveCreature(deer, {30.0f, 0.0f, 0.0f});
    gun->Shoot();
    EXPECT_FLOAT_EQ(turns->playerScore, 300.0f) << "a miss ends no turn from the gun";

    UntilReady(*gun);
    // The neck is struck this time, so a hit does happen. An unchanged score shows that the duel
    // flag decides whether hits are reported.
    level_->isMultiplayer = false;
    PutOnCentreRay(deer, "Neck", 15.0f);
    gun->Shoot();
    EXPECT_FLOAT_EQ(turns->playerScore, 300.0f) << "outside the duel";
}

} // namespace
} // namespace hunt::test
