/*
 * Flies action bullets from the origin along +Z and checks when they arrive, how their slow-motion
 * steps drive the time scale, when the camera is left behind, and what the end damages and gives
 * back. Most tests go through Fire, which builds a bullet from the prefab with a hand-made hit,
 * then change its public fields before the first frame runs. Frames, Seconds and FramesUntil move
 * the clock on in real frames of 1/60 s. The expected positions rest on a speed of 10 units per
 * scaled second, so the time scale in force decides how far a bullet gets per frame.
 */
#include "player/ActionBullet.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "content/prefabs/BulletPrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/MecanimControl.h"
#include "tests/player/BulletCameraFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::AICharacter;

// PlayThisStep keeps its default here, and the tables below count on that default being on.
ActionBullet::ClsLifeCycle At(float changeAt, float timeScale, float lerpSpeed) {
    ActionBullet::ClsLifeCycle step;
    step.ChangeAt = changeAt;
    step.TargetTimeScale = timeScale;
    step.LerpSpeed = lerpSpeed;
    return step;
}

// Works on its by-value copy, so the result can sit beside plain At(...) steps in an initializer
// list.
ActionBullet::ClsLifeCycle Off(ActionBullet::ClsLifeCycle step) {
    step.PlayThisStep = false;
    return step;
}

class ActionBulletTests : public BulletCameraFixture {
protected:
    void SetUp() override {
        gun_ = MakeShotGun();
        // The rock has a collider but no hit zone, so it serves as a struck object that gives
        // neither damage nor points.
        rock_ = GameObject::Create("Rock");
        rock_->AddComponent<engine::BoxCollider>();
    }
    // A bullet at the origin flying along +Z, handed a hit at `point` on `struck`, from the test's gun.
    ActionBullet* Fire(const Vector3& point, engine::Collider* struck) {
        // Instantiating the prefab, not adding a bare component, gives the bullet its speed,
        // distances and child objects such as the camera; a test overrides just the fields it is
        // about.
        GameObject* copy =
            engine::Object::Instantiate(engine::Prefab(hunt::content::prefabs::kActionBulletPrefab),
                                        Vector3::zero, engine::Quaternion::identity);
        auto* bullet = copy->GetComponent<ActionBullet>();
        engine::RaycastHit hit;
        // No ray is cast. The point alone steers the flight and the collider alone says what is
        // struck, which is why a zone of a deer standing at x = 20 can be hit by a bullet that
        // flies to z = 0.5.
        hit.point = point;
        hit.normal = Vector3::back;
        hit.collider = struck;
        bullet->shooter = gun_;
        bullet->SpawnActionBullet(hit, gun_->MuzzlePoint.get());
        return bullet;
    }
    engine::Collider* Rock() { return rock_->GetComponent<engine::Collider>(); }

public:
    using BulletCameraFixture::fleshHits_;
    using BulletCameraFixture::main_;
    using BulletCameraFixture::Seconds;

protected:
    Gun* gun_ = nullptr;
    GameObject* rock_ = nullptr;
};

// At 10 units per second a frame covers 1/6 unit. With the arrival distance of 1, a point at z =
// 10 may be reached from z = 9, less one frame of slack. A path 2 units to the side never gets
// within 1 unit, so arrival is expected once z passes 10 and the distance starts to grow.
TEST_F(ActionBulletTests, ABulletArrivesWithinItsDistanceOrWhereItsPathMovesAway) {
    const struct {
        const char* why;
        bool closestApproach;
        Vector3 point;
        float arriveFrom; // the bullet's z at arrival lies in [arriveFrom, arriveFrom + two frames' flight]
    } cases[] = {
        {"within the arrival distance", false, {0.0f, 0.0f, 10.0f}, 9.0f - 1.0f / 6.0f},
        {"one frame past the closest point", true, {0.0f, 0.0f, 10.0f}, 10.0f},
        {"a path passing farther off than the arrival distance", false, {2.0f, 0.0f, 10.0f}, 10.0f},
        {"a closest-approach flight from over 1000 units away, in its first frame",
         true,
         {0.0f, 0.0f, 1500.0f},
         0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ActionBullet* bullet = Fire(c.point, Rock());
        // The mode is switched after the spawn but before the first frame, so the whole flight is
        // judged by it.
        bullet->useMinDistanceReachedMethod = c.closestApproach;
        ASSERT_TRUE(FramesUntil([&] { return bullet->isHit; }, 600));
        float z = bullet->transform()->position().z;
        EXPECT_GE(z, c.arriveFrom);
        EXPECT_LE(z, c.arriveFrom + 2.0f / 6.0f);
        EXPECT_TRUE(bullet->isMinDistanceToHitReached);
        // isHit has to stop the movement as well: one more frame would otherwise add 1/6 unit to
        // z.
        Frames(1);
        EXPECT_FLOAT_EQ(bullet->transform()->position().z, z) << "the flight stops";
        // Waits for this bullet to be destroyed, so that the next case starts with none in the
        // scene.
        ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<ActionBullet>() == nullptr; }, 120));
    }
}

TEST_F(ActionBulletTests, TheEndComesAfterItsDelayInScaledTime) {
    engine::Time::SetTimeScale(0.1f);
    ActionBullet* bullet = Fire({0.0f, 0.0f, 0.5f}, Rock()); // within the arrival distance at once
    // Both the camera step and the arrival step would otherwise move the time scale, and the delay
    // could not be computed from a constant 0.1.
    bullet->LifeCycleCameraUnparent.TargetTimeScale = 0.1f;  // the time scale stays at 0.1
    bullet->LifeCycleMinDistanceReached.TargetTimeScale = 0.1f;
    engine::Ref<ActionBullet> alive = bullet;
    Frames(2);
    ASSERT_TRUE(bullet->isHit);
    // Two frames plus 2.85 s is about 2.88 s, just short of the 3 s; the further 0.2 s brings it
    // to about 3.08 s, past the end.
    Seconds(2.85f);
    EXPECT_TRUE(alive) << "0.3 s at a time scale of 0.1 is 3 s of real time";
    Seconds(0.2f);
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ActionBulletTests, ATargetWithoutAHitZoneTakesNoDamageButTheFleshHitStillShows) {
    SetTargets(3, 0);
    AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 0.0f});
    // No gun is armed in this test, so the flag is raised by hand to show that the bullet's end
    // lowers it.
    main_->TempData.IsActionBulletOn = true;
    ActionBullet* bullet = Fire({0.0f, 0.0f, 0.5f}, Rock());
    Frames(2);
    ASSERT_TRUE(bullet->isHit);
    EXPECT_EQ(InUse(fleshHits_), 1);
    EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f);
    ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<ActionBullet>() == nullptr; }, 120));
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
}

// The neck doubles the gun's 10, so health falls from 100 to 80, and the turn scores 60 points.
// The second bullet strikes the rock, and the unchanged score shows that an arrival without a zone
// adds nothing.
TEST_F(ActionBulletTests, InTheDuelTheArrivalEndsTheTurnWithTheStruckZone) {
    auto* turns = GameObject::Create("TurnManager")->AddComponent<TurnManager>();
    level_->isMultiplayer = true;
    SetTargets(3, 0);
    AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 0.0f});
    auto* neck = Zone(deer, "Neck")->GetComponent<engine::Collider>();
    Fire({0.0f, 0.0f, 0.5f}, neck);
    Frames(2);
    EXPECT_FLOAT_EQ(deer->currentHealth, 80.0f) << "10 x the neck's 2";
    EXPECT_FLOAT_EQ(turns->playerScore, 60.0f);

    Fire({0.0f, 0.0f, 0.5f}, Rock());
    Frames(2);
    EXPECT_FLOAT_EQ(turns->playerScore, 60.0f) << "no zone, no points";
}

// Follows an armed shot from muzzle to clean-up. At a time scale of 0.02 the bullet makes 10 x
// 0.02 = 0.2 units per real second, so the 15 units from the start to the 5-unit mark, where the
// camera is left behind, take about 75 s; the wait allows 80 s.
TEST_F(ActionBulletTests, TheDecisiveBulletCrawlsAtTheGunsSlowTimeHitsOnceAndGivesEverythingBack) {
    const struct {
        const char* why;
        int total, killed;
        float health, after;
        int remainingAfterArrival; // as the level's kill count leaves it
        bool touchControlsBack;
    } cases[] = {
        {"the creature survives: targets remain", 3, 0, 100.0f, 90.0f, 3, true},
        {"the bullet kills the last target", 1, 0, 10.0f, 0.0f, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetTargets(c.total, c.killed);
        AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 0.0f});
        deer->currentHealth = c.health;
        auto* belly = Zone(deer, "Belly")->GetComponent<engine::Collider>(); // x1
        // Arming comes before firing, so the bullet starts its flight with the gun's slow time
        // already in force.
        ArmGun(*gun_, deer);
        engine::Ref<ActionBullet> bullet = Fire({0.0f, 0.0f, 20.0f}, belly);
        // Held separately because the camera is detached during the flight: destroying the bullet
        // would then no longer take it along, so its removal needs its own check.
        engine::Ref<GameObject> eye = bullet->tBulletCamera->gameObject();

        Seconds(1.0f);
        EXPECT_NEAR(bullet->transform()->position().z, 0.2f, 0.01f) << "0.2 units per real second";
        bool alwaysSlow = true;
        ASSERT_TRUE(FramesUntil(
            [&] {
                if (!bullet->isMinDistanceToUnparentCameraReached) {
                    // Exact equality is meant: with an empty table nothing may recompute the time
                    // scale, not even to a nearly equal value.
                    alwaysSlow = alwaysSlow && engine::Time::timeScale() == 0.02f;
                }
                return bullet->isMinDistanceToUnparentCameraReached;
            },
            80 * 60));
        EXPECT_TRUE(alwaysSlow) << "an empty table leaves the gun's 0.02 until the camera is left behind";
        // One frame at 0.02 covers about 0.0033 units, so the first frame under 5 must still be
        // above 4.99.
        EXPECT_LT(bullet->distanceFromTarget, 5.0f);
        EXPECT_GT(bullet->distanceFromTarget, 4.99f);
        EXPECT_FLOAT_EQ(deer->currentHealth, c.health) << "no damage before the arrival";

        // At 0.02, these 600 frames (10 s) would cover just 2 of the units left, so the wait
        // succeeds only because the time scale has risen after the camera was left behind.
        ASSERT_TRUE(FramesUntil([&] { return bullet->isHit; }, 600));
        EXPECT_FLOAT_EQ(deer->currentHealth, c.after) << "one hit of 10 on a x1 zone";
        EXPECT_TRUE(main_->TempData.IsActionBulletOn);
        // Written by hand between arrival and end, because the end reads it to decide on the touch
        // controls: they return with 3 targets left and stay off with 0.
        main_->TempData.TargetsRemaining = c.remainingAfterArrival;
        // The checks at 0.25 s and 0.35 s bracket the 0.3 s delay, which also shows that time runs
        // at about full speed by then.
        Seconds(0.25f);
        EXPECT_TRUE(bullet) << "the end comes 0.3 scaled seconds after the arrival";
        Seconds(0.1f);
        EXPECT_FALSE(bullet);
        EXPECT_FALSE(eye);
        EXPECT_FLOAT_EQ(deer->currentHealth, c.after) << "exactly one hit";
        ExpectGunRestored(*gun_);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
        EXPECT_EQ(touch_->enabled(), c.touchControlsBack);
        if (deer->IsAlive()) {
            EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f) << "the creature is let go";
        }
        engine::Object::DestroyImmediate(deer->gameObject());
    }
}

// Traces one step aimed at 0.5 with lerp speed 6. The frame it fires, the scale is set to 0.25 and
// then moves 6/60 of the remaining 0.25, giving 0.275; the next frame adds a tenth of 0.225,
// giving 0.2975. The physics step is scaled along, 0.02 x 0.275 = 0.0055. The hit point is 100
// units away to keep the camera step out of it.
TEST_F(ActionBulletTests, TheFirstStepOfATableJumpsToHalfItsTargetThenLerpsInTheSameFrame) {
    engine::Time::SetTimeScale(0.02f);
    ActionBullet* bullet = Fire({0.0f, 0.0f, 100.0f}, Rock());
    bullet->LifeCycleTime = {At(0.0f, 0.5f, 6.0f)};
    Frames(1);
    EXPECT_TRUE(bullet->LifeCycleTime.at(0).IsReached);
    // 0.25, then a tenth of the way to 0.5 (1/60 s x 6).
    EXPECT_NEAR(engine::Time::timeScale(), 0.275f, 1e-5f);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * 0.275f, 1e-6f);
    Frames(1);
    EXPECT_NEAR(engine::Time::timeScale(), 0.275f + 0.225f * 0.1f, 1e-5f);
}

// Each step aims at the scale already in force, so time runs evenly and the firing moments can be
// computed. With two playable steps the timer gains two frame times per frame: it reads 1.0 after
// 0.5 s and 2.0 after 1 s, so a step that has fired goes on counting. In scaled time at 0.5, a
// step at 0.5 takes 1 s. By distance, half of 20 units at 10 units per second is also 1 s.
TEST_F(ActionBulletTests, StepsFireWhenTheirTimeOrProgressComes) {
    // Negative, so it cannot be mistaken for a recorded time, the earliest of which is 1/60.
    constexpr float kNever = -1.0f;
    const struct {
        const char* why;
        bool byDistance;
        bool unscaled;
        float timeScale;
        std::vector<ActionBullet::ClsLifeCycle> table;
        std::vector<float> firesAfter; // real seconds from the first frame, kNever for a step that stays
    } cases[] = {
        {"two playable steps at 1.0 and 2.0: the timer grows once per playable step",
         false,
         true,
         0.02f,
         {At(1.0f, 0.02f, 100.0f), At(2.0f, 0.02f, 100.0f)},
         {0.5f, 1.0f}},
        {"a step that is off neither fires nor drives the timer",
         false,
         true,
         0.02f,
         {Off(At(0.0f, 0.02f, 100.0f)), At(1.0f, 0.02f, 100.0f)},
         {kNever, 1.0f}},
        {"the timer in scaled time", false, false, 0.5f, {At(0.5f, 0.5f, 100.0f)}, {1.0f}},
        {"progress half the way", true, true, 1.0f, {At(0.5f, 1.0f, 100.0f)}, {1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine::Time::SetTimeScale(c.timeScale);
        ActionBullet* bullet = Fire({0.0f, 0.0f, c.byDistance ? 20.0f : 100.0f}, Rock());
        bullet->UseDistanceForSlowmoAction = c.byDistance;
        bullet->UseUnscaledTime = c.unscaled;
        (c.byDistance ? bullet->LifeCycleDistance : bullet->LifeCycleTime) = c.table;
        std::vector<float> fired(c.table.size(), kNever);
        // 90 frames are 1.5 s, half a second beyond the latest expected step, so a step that stays
        // unfired has had its chance.
        for (int frame = 1; frame <= 90; ++frame) {
            Frames(1);
            for (std::size_t i = 0; i < fired.size(); ++i) {
                // Records the first frame only; IsReached stays set afterwards and would overwrite
                // the time. bulletLifeCycle() lets the same loop serve the time table and the
                // distance table.
                if (fired[i] == kNever && bullet->bulletLifeCycle().at(i).IsReached) {
                    fired[i] = static_cast<float>(frame) / 60.0f;
                }
            }
        }
        for (std::size_t i = 0; i < fired.size(); ++i) {
            if (c.firesAfter[i] == kNever) {
                EXPECT_EQ(fired[i], kNever) << "step " << i;
            } else {
                EXPECT_NEAR(fired[i], c.firesAfter[i], 1.5f / 60.0f) << "step " << i;
            }
        }
        // Some flights are still under way after 1.5 s, so the bullet is removed before the next
        // case sets its own time scale.
        engine::Object::DestroyImmediate(bullet->gameObject());
    }
}

// The hit point is the spawn point, so the starting distance is 0 and there is no way to take a
// share of. Even a step due at progress 0 must stay unreached.
TEST_F(ActionBulletTests, NoDistanceStepFiresOnAFlightThatStartsOnTheHitPoint) {
    ActionBullet* bullet = Fire(Vector3::zero, Rock());
    bullet->UseDistanceForSlowmoAction = true;
    bullet->LifeCycleDistance = {At(0.0f, 0.5f, 100.0f)};
    Frames(1);
    EXPECT_FLOAT_EQ(bullet->startDistanceFromTarget, 0.0f);
    EXPECT_FALSE(bullet->LifeCycleDistance.at(0).IsReached);
}

TEST_F(ActionBulletTests, NearTheTargetTheCameraStaysBehindAndWatchesWhileTheTableStops) {
    engine::Time::SetTimeScale(0.5f);
    ActionBullet* bullet = Fire({0.0f, 0.0f, 8.0f}, Rock());
    // A step at 100 keeps the timer growing without ever firing, so a timer that stands still
    // later can only mean the table is no longer read.
    bullet->LifeCycleTime = {At(100.0f, 0.5f, 100.0f)};
    bullet->LifeCycleCameraUnparent = At(0.0f, 0.25f, 100.0f);
    bullet->LifeCycleMinDistanceReached = At(0.0f, 0.25f, 100.0f);
    engine::Transform* spin = bullet->rotationTarget.get();
    Frames(1);
    engine::Quaternion before = spin->localRotation();
    Frames(1);
    EXPECT_NEAR(engine::Quaternion::Angle(before, spin->localRotation()), 10.0f, 0.01f)
        << "10 degrees a frame";

    // At 0.5 the bullet flies 5 units per second, so the 3 units down to the 5-unit mark take
    // about 0.6 s.
    ASSERT_TRUE(FramesUntil([&] { return bullet->isMinDistanceToUnparentCameraReached; }, 600));
    engine::Transform* eye = bullet->tBulletCamera.get();
    EXPECT_EQ(eye->parent(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    float timer = bullet->timeSpent;
    Vector3 seat = eye->position();
    // At 0.25, ten frames carry the bullet about 0.42 units, so it is still in flight and the
    // camera has something to follow.
    Frames(10);
    EXPECT_EQ(eye->position(), seat) << "left where it was";
    EXPECT_FLOAT_EQ(bullet->timeSpent, timer) << "the table is no longer read";
    Vector3 toBullet = (bullet->transform()->position() - eye->position()).normalized();
    // A dot product above 0.9999 means the view is less than one degree off the bullet.
    EXPECT_GT(Vector3::Dot(eye->forward(), toBullet), 0.9999f) << "it watches the bullet";
}

TEST_F(ActionBulletTests,
       AStepAimingAtTheCurrentTimeScaleLeavesThePhysicsStepAloneAndTheCapEndsAStuckFlight) {
    engine::Time::SetTimeScale(0.02f);
    // An odd value on purpose: recomputing the physics step from the scale would give 0.02 x 0.02
    // = 0.0004, so an untouched 0.013 proves it was skipped.
    engine::Time::SetFixedDeltaTime(0.013f);
    ArmGun(*gun_, nullptr);
    engine::Ref<ActionBullet> bullet = Fire({0.0f, 0.0f, 3.0f}, Rock());
    // With no speed the bullet cannot arrive, and at 3 units it is already inside the camera mark,
    // so only the cap can end the flight. The checks fall at about 1.93 s and 2.13 s, either side
    // of the 2 s.
    bullet->moveSpeed = 0.0f;
    bullet->maxFlightRealTime = 2.0f;
    bullet->LifeCycleCameraUnparent = At(0.0f, 0.02f, 100.0f);
    Frames(2);
    ASSERT_TRUE(bullet->isMinDistanceToUnparentCameraReached);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.013f);
    EXPECT_FALSE(bullet->isHit);
    Seconds(1.9f);
    EXPECT_FALSE(bullet->isHit);
    Seconds(0.2f);
    EXPECT_TRUE(bullet->isHit) << "the flight ends at its cap in real time";
    ASSERT_TRUE(FramesUntil([&] { return !bullet; }, 60));
    ExpectGunRestored(*gun_);
}

TEST_F(ActionBulletTests, AFlightThatGoesWrongStillGivesTheShooterBackWithinTheCap) {
    const struct {
        const char* why;
        Vector3 point;
        // The lambdas reach the fixture through a plain ActionBulletTests reference, which gives
        // no access to protected members; that is why the fixture makes fleshHits_, main_ and
        // Seconds public.
        std::function<void(ActionBulletTests&, AICharacter*)> spoil;
    } cases[] = {
        {"the target destroyed in flight",
         {0.0f, 0.0f, 6.0f},
         [](ActionBulletTests& t, AICharacter* deer) {
             t.Seconds(1.0f);
             engine::Object::DestroyImmediate(deer->gameObject());
         }},
        {"an empty flesh-hit pool",
         {0.0f, 0.0f, 6.0f},
         [](ActionBulletTests& t, AICharacter*) { t.fleshHits_->CanGrow = false; }},
        {"no flesh-hit pool",
         {0.0f, 0.0f, 6.0f},
         [](ActionBulletTests& t, AICharacter*) { t.main_->SOs.Vfx->SoFleshHit = nullptr; }},
        {"a muzzle 2 units off the ray", {2.0f, 0.0f, 10.0f}, [](ActionBulletTests&, AICharacter*) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 0.0f});
        engine::Ref<AICharacter> alive = deer;
        ArmGun(*gun_, deer);
        engine::Ref<ActionBullet> bullet =
            Fire(c.point, Zone(deer, "Belly")->GetComponent<engine::Collider>());
        bullet->maxFlightRealTime = 30.0f;
        // Spoiled after firing, so the bullet meets the damage in mid-flight and not at its spawn.
        c.spoil(*this, deer);
        // One second beyond the 30 s cap, enough for the end to run after a flight that the cap
        // stops.
        ASSERT_TRUE(FramesUntil([&] { return !bullet; }, 31 * 60));
        ExpectGunRestored(*gun_);
        // In the first case the creature is already destroyed and the raw pointer dangles; the Ref
        // tells the cases apart.
        if (alive) {
            EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f);
            engine::Object::DestroyImmediate(deer->gameObject());
        }
        // Undoes the pool changes, since the next case draws on the same pool and effects object.
        fleshHits_->CanGrow = true;
        main_->SOs.Vfx->SoFleshHit = fleshHits_;
    }
}

// Fire is not used because it assigns a Gun as shooter; here there is neither shooter nor muzzle,
// and the end has to find the rig's firer instead. A restored count of exactly 1 also rules out a
// second restore.
TEST_F(ActionBulletTests, OnAMachineGunRigTheEndGivesBackTheRigsFirer) {
    AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 0.0f});
    StandInFirer* firer = ArmMachineGunRig(deer);
    engine::Time::SetTimeScale(1.0f); // the rig leaves the time scale alone
    GameObject* copy =
        engine::Object::Instantiate(engine::Prefab(hunt::content::prefabs::kActionBulletPrefab),
                                    Vector3::zero, engine::Quaternion::identity);
    engine::Ref<ActionBullet> bullet = copy->GetComponent<ActionBullet>();
    engine::RaycastHit hit;
    hit.point = {0.0f, 0.0f, 8.0f};
    hit.collider = Zone(deer, "Belly")->GetComponent<engine::Collider>();
    bullet->SpawnActionBullet(hit, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !bullet; }, 600));
    EXPECT_EQ(firer->restored, 1);
    EXPECT_FALSE(firer->ActionSlowMotion);
    EXPECT_TRUE(firer->view->enabled());
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(deer->currentHealth, 90.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_TRUE(hudPanel_->activeSelf());
    EXPECT_TRUE(touch_->enabled());
}

} // namespace
} // namespace hunt::test
