/*
 * Drives the enemy, spawner and bullet components through simulated frames and checks their public
 * fields afterwards. The fixture's constructor lays the ground and builds the player rig, so a
 * test adds just the enemy, zone or bullet it needs, advances time with Frames or Seconds, then
 * reads state, Attack, health or list sizes. Shots are judged by the player's health, which starts
 * at 1.0 and loses 0.1 per hit from an enemy made by MakeEnemy. Positions matter throughout:
 * distance to the player decides between shooting, chasing and patrolling, so tests move the
 * player rather than call the enemy.
 */
#include "ai/Enemy.h"
#include "ai/EnemyOrg.h"
#include "ai/EnemySpawner.h"
#include "ai/enemyBullet.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "player/SelfDamage.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Box(const char* name, const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

// Flat ground, the player rig (tagged "Player", with its camera as first child and its health) and
// a shooting enemy standing on the ground, its muzzle just ahead of its capsule.
class EnemyTest : public hunt::test::EngineFixture {
protected:
    static constexpr float kShootDistance = 10.0f;

    // The ground's centre sits at y = -0.5 with a height of 1, so its top is y = 0, and the
    // player, 2 high and centred at y = 1, stands exactly on it. It reaches 200 units from the
    // origin along x and z.
    EnemyTest() {
        Box("Ground", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
        player_ = Box("Player", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
        player_->SetTag("Player");
        GameObject* camera = GameObject::Create("Camera");
        camera->transform()->SetParent(player_->transform(), false);
        camera->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
        health_ = player_->AddComponent<SelfDamage>();
    }

    // The settings are written after AddComponent and before a frame runs, so a test may still
    // override them on the returned pointer. The one-second shootTime and the 0.1 playerDamage are
    // what the health and timing expectations below are worked out from.
    Enemy* MakeEnemy(const Vector3& position, bool moveAndShoot) {
        GameObject* go = GameObject::Create("Enemy");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::CharacterController>();
        auto* enemy = go->AddComponent<Enemy>();
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(go->transform(), false);
        muzzle->transform()->SetLocalPosition({0.0f, 0.0f, 0.8f});
        enemy->muzzlePoint = muzzle->transform();
        enemy->MoveAndShoot = moveAndShoot;
        enemy->chaseDistance = 30.0f;
        enemy->shootDistance = kShootDistance;
        enemy->bulletRange = 60.0f;
        enemy->shootTime = 1.0f;
        enemy->playerDamage = 0.1f;
        return enemy;
    }

    // Puts the player `distance` ahead of the enemy along z.
    void PlacePlayer(const Enemy* enemy, float distance) {
        // Measured from where the enemy is now, since a chasing enemy may have moved between
        // calls. Height stays at 1 so the player remains on the ground.
        const Vector3 at = enemy->transform()->position();
        player_->transform()->SetPosition({at.x, 1.0f, at.z + distance});
    }

    GameObject* player_ = nullptr;
    SelfDamage* health_ = nullptr;
};

TEST_F(EnemyTest, ShootsInsideTheShootDistanceAndChasesOnlyPastItsBand) {
    Enemy* enemy = MakeEnemy({0.0f, 1.0f, 0.0f}, true);
    PlacePlayer(enemy, kShootDistance - 1.0f);
    Frames(5);
    EXPECT_TRUE(enemy->Attack);
    EXPECT_EQ(enemy->state, 1);
    // The order is part of the test. With a shoot distance of 10, a distance of 11 is met twice:
    // first after shooting, where state stays 1, then after 12.01 has switched it to 0, where it
    // stays 0. Coming back to 9.5 returns it to 1.
    struct Step {
        float distance;
        int state;
    };
    // Inside the band the state stays what it was.
    const Step steps[] = {{kShootDistance + 1.0f, 1},
                          {kShootDistance + 2.01f, 0},
                          {kShootDistance + 1.0f, 0},
                          {kShootDistance - 0.5f, 1}};
    for (const Step& step : steps) {
        PlacePlayer(enemy, step.distance);
        Frames(1);
        EXPECT_EQ(enemy->state, step.state) << step.distance;
    }
}

TEST_F(EnemyTest, TheFirstShotComesAfterShootTimeThenOnePerSecond) {
    Enemy* enemy = MakeEnemy({0.0f, 1.0f, 0.0f}, true);
    PlacePlayer(enemy, 5.0f);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(health_->health, 1.0f);
    Seconds(0.2f);
    EXPECT_NEAR(health_->health, 0.9f, 1e-4f);
    Seconds(0.8f);
    EXPECT_NEAR(health_->health, 0.9f, 1e-4f);
    Seconds(0.2f);
    EXPECT_NEAR(health_->health, 0.8f, 1e-4f);
}

TEST_F(EnemyTest, ASentryShootsOnlyWhenItsRayReachesThePlayer) {
    for (bool blocked : {false, true}) {
        // The wall is centred at z = 4, halfway between the enemy at 0 and the player at 8, and is
        // wide and tall enough to cover the straight line between them.
        GameObject* wall = blocked ? Box("Wall", {0.0f, 1.0f, 4.0f}, {6.0f, 6.0f, 0.5f}) : nullptr;
        health_->health = 1.0f;
        Enemy* enemy = MakeEnemy({0.0f, 1.0f, 0.0f}, false);
        enemy->shootOnSightDist = 20.0f;
        PlacePlayer(enemy, 8.0f);
        // Lets the enemy settle before its position is recorded, so that the later distance
        // measures movement of its own.
        Frames(2);
        const Vector3 start = enemy->transform()->position();
        Seconds(2.5f);
        // Expected in both passes, so it doesn't tell a blocked view from a clear one; once1 and
        // the health do. In 2.5 s a clear view costs two shots, 1.0 to 0.8.
        EXPECT_TRUE(enemy->ShootOnSight);
        EXPECT_FALSE(enemy->Attack) << "a sentry is never alerted";
        EXPECT_NEAR(Vector3::Distance(enemy->transform()->position(), start), 0.0f, 1e-4f)
            << "a sentry never moves";
        EXPECT_EQ(enemy->once1, !blocked);
        EXPECT_NEAR(health_->health, blocked ? 1.0f : 0.8f, 1e-4f) << blocked;
        // The next pass builds its enemy at the same spot, so this one and the wall must go first;
        // the extra frame gives the destruction time to take effect.
        GameObject::Destroy(enemy->gameObject());
        if (wall != nullptr) {
            GameObject::Destroy(wall);
        }
        Frames(1);
    }
}

// Unlike the sentry test, shootOnSightDist is left at its default here, and a player 5 units away,
// well inside the shoot distance, takes no damage.
TEST_F(EnemyTest, WithoutMoveAndShootTheEnemyIsNeverAlerted) {
    Enemy* enemy = MakeEnemy({0.0f, 1.0f, 0.0f}, false);
    PlacePlayer(enemy, 5.0f);
    Seconds(2.0f);
    EXPECT_FALSE(enemy->Attack);
    EXPECT_EQ(enemy->state, 1);
    EXPECT_FLOAT_EQ(health_->health, 1.0f);
}

TEST_F(EnemyTest, TheSpawnerKeepsAtMostTenLivingCopiesOnePerStep) {
    engine::Prefabs::Register("SpawnedDummy", [] { return GameObject::Create("SpawnedDummy"); });
    GameObject* original = engine::Prefabs::Spawn("SpawnedDummy");
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    zone->transform()->SetLocalScale({10.0f, 1.0f, 10.0f});
    auto* spawner = zone->AddComponent<EnemySpawner>();
    spawner->Objectman = {original};
    // Lets spawning start without the player in the zone; the next test leaves this field alone
    // and has to move the player in.
    spawner->PlayerEnter = false;
    Seconds(3.1f);
    ASSERT_EQ(spawner->spawnList.size(), 1u);
    const Vector3 first = spawner->spawnList[0]->transform()->position();
    EXPECT_NEAR(first.y, 0.0f, 1e-3f) << "dropped onto the ground";
    // The zone is scaled to 10 along x and z around the origin, so a copy may land at most 5 from
    // the centre on either axis.
    EXPECT_LE(std::abs(first.x), 5.0f);
    EXPECT_LE(std::abs(first.z), 5.0f);
    Seconds(3.0f);
    EXPECT_EQ(spawner->spawnList.size(), 2u);
    // Long enough for about thirteen more steps of 3 s, which would give some fifteen copies if
    // the limit of ten did not hold.
    Seconds(40.0f);
    EXPECT_EQ(spawner->spawnList.size(), 10u);
    EXPECT_EQ(spawner->ObjectsNumber, 10);
    // A destroyed copy keeps its entry in spawnList, so the replacement makes the list 11 long
    // while ObjectsNumber is back at 10. The list's size is therefore not the number of living
    // copies.
    GameObject::Destroy(spawner->spawnList[3].get());
    Seconds(3.1f);
    EXPECT_EQ(spawner->spawnList.size(), 11u);
    EXPECT_EQ(spawner->ObjectsNumber, 10);
}

TEST_F(EnemyTest, TheSpawnerWaitsForThePlayerInsideItsZone) {
    engine::Prefabs::Register("SpawnedDummy", [] { return GameObject::Create("SpawnedDummy"); });
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    zone->transform()->SetLocalScale({10.0f, 1.0f, 10.0f});
    auto* spawner = zone->AddComponent<EnemySpawner>();
    spawner->Objectman = {engine::Prefabs::Spawn("SpawnedDummy")};
    Seconds(4.0f);
    EXPECT_FALSE(spawner->OnActive);
    EXPECT_TRUE(spawner->spawnList.empty());
    // The zone spans x from 95 to 105, so 96 is just inside it. The copy is expected within 0.1 s:
    // entering doesn't start a fresh 3 s wait.
    player_->transform()->SetPosition({96.0f, 1.0f, 0.0f});
    Seconds(0.1f);
    EXPECT_TRUE(spawner->OnActive);
    EXPECT_EQ(spawner->spawnList.size(), 1u);
}

TEST_F(EnemyTest, ABulletIsGoneAfterItsLifeOrAtOnceOnAFinishTarget) {
    GameObject* target = Box("Target", {0.0f, 0.5f, 20.0f}, {2.0f, 1.0f, 2.0f});
    target->SetTag("Finish");
    for (bool overTarget : {false, true}) {
        GameObject* bullet = GameObject::Create("Bullet");
        // Over the target the bullet starts 0.2 above its top face, at y = 1, and soon falls onto
        // it. At z = 40 there is just the untagged ground below, which must not end it early.
        bullet->transform()->SetPosition({0.0f, 1.3f, overTarget ? 20.0f : 40.0f});
        bullet->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        bullet->AddComponent<engine::Rigidbody>();
        bullet->AddComponent<enemyBullet>();
        // The Ref turns empty once the bullet is destroyed, which the raw pointer would not show.
        // The two checks, at 1.0 s and 1.6 s, bracket the bullet's lifetime.
        engine::Ref<GameObject> alive = bullet;
        Seconds(1.0f);
        EXPECT_EQ(static_cast<bool>(alive), !overTarget) << overTarget;
        Seconds(0.6f);
        EXPECT_FALSE(alive);
    }
}

TEST_F(EnemyTest, PatrolGoalsAreWorldPointsWithinTheirRangeWhateverTheEnemysPlace) {
    // Placed so far out that a goal chosen relative to the enemy would almost surely break the
    // 500.5 bound; the same holds for the EnemyOrg at x = -1000 and its bound of 200.5.
    Enemy* enemy = MakeEnemy({1000.0f, 1.0f, 1000.0f}, true);
    auto* earlier = GameObject::Create("EnemyOrg");
    earlier->transform()->SetPosition({-1000.0f, 1.0f, 0.0f});
    auto* org = earlier->AddComponent<EnemyOrg>();
    org->playerTarget = player_;
    for (int round = 0; round < 20; ++round) {
        // A zero counter makes the next frame pick a new goal and draw a new count from 100 to
        // 499, so twenty rounds sample twenty goals without waiting the counts out.
        enemy->timethink = 0;
        org->timethink = 0;
        Frames(1);
        EXPECT_LT(std::abs(enemy->targetPosition.x), 500.5f);
        EXPECT_LT(std::abs(enemy->targetPosition.z), 500.5f);
        EXPECT_GE(enemy->timethink, 100);
        EXPECT_LT(enemy->timethink, 500);
        EXPECT_LT(std::abs(org->targetPosition.x), 200.5f);
        EXPECT_LT(std::abs(org->targetPosition.z), 200.5f);
        EXPECT_TRUE(org->state == 0 || org->state == 1);
    }
    EXPECT_FALSE(enemy->Attack);
    EXPECT_FALSE(org->Attack);
}

// The player is moved through three distances: 20 lies between the shoot distance of 5 and the
// chase distance of 25 and gives state 2, about 3 gives state 3, and about 120 is far out of range
// yet leaves Attack set. These numbers differ from Enemy's, where 0 is chasing and 1 shooting.
TEST_F(EnemyTest, TheEarlierEnemyChasesThenStandsInItsShootClipWithoutShooting) {
    auto* earlier = GameObject::Create("EnemyOrg");
    earlier->transform()->SetPosition({0.0f, 1.0f, -20.0f});
    earlier->AddComponent<engine::CharacterController>();
    auto* org = earlier->AddComponent<EnemyOrg>();
    org->playerTarget = player_;
    org->chaseDistance = 25.0f;
    org->shootDistance = 5.0f;
    Frames(1);
    EXPECT_TRUE(org->Attack);
    EXPECT_EQ(org->state, 2);
    EXPECT_FLOAT_EQ(org->Speed, EnemyOrg::kChaseSpeed);
    player_->transform()->SetPosition({0.0f, 1.0f, -17.0f});
    Frames(1);
    EXPECT_EQ(org->state, 3);
    player_->transform()->SetPosition({0.0f, 1.0f, 100.0f});
    Frames(1);
    EXPECT_TRUE(org->Attack) << "alerted for good";
    EXPECT_FLOAT_EQ(health_->health, 1.0f);
}

} // namespace
