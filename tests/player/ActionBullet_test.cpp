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
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/Gun.h"
#include "tests/player/ShotFixture.h"

#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::AICharacter;

class ActionBulletTests : public ShotFixture {
protected:
    void SetUp() override {
        gun_ = MakeShotGun();
        rock_ = GameObject::Create("Rock");
        rock_->AddComponent<engine::BoxCollider>();
    }
    // A bullet at the origin flying along +Z, handed a hit at `point` on `struck`, from the test's gun.
    ActionBullet* Fire(const Vector3& point, engine::Collider* struck) {
        GameObject* copy =
            engine::Object::Instantiate(engine::Prefab(hunt::content::prefabs::kActionBulletPrefab),
                                        Vector3::zero, engine::Quaternion::identity);
        auto* bullet = copy->GetComponent<ActionBullet>();
        engine::RaycastHit hit;
        hit.point = point;
        hit.normal = Vector3::back;
        hit.collider = struck;
        bullet->shooterGun = gun_;
        bullet->SpawnActionBullet(hit, gun_->MuzzlePoint.get());
        return bullet;
    }
    engine::Collider* Rock() { return rock_->GetComponent<engine::Collider>(); }

    Gun* gun_ = nullptr;
    GameObject* rock_ = nullptr;
};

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ActionBullet* bullet = Fire(c.point, Rock());
        bullet->useMinDistanceReachedMethod = c.closestApproach;
        ASSERT_TRUE(FramesUntil([&] { return bullet->isHit; }, 600));
        float z = bullet->transform()->position().z;
        EXPECT_GE(z, c.arriveFrom);
        EXPECT_LE(z, c.arriveFrom + 2.0f / 6.0f);
        EXPECT_TRUE(bullet->isMinDistanceToHitReached);
        Frames(1);
        EXPECT_FLOAT_EQ(bullet->transform()->position().z, z) << "the flight stops";
        ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<ActionBullet>() == nullptr; }, 120));
    }
}

TEST_F(ActionBulletTests, TheEndComesAfterItsDelayInScaledTime) {
    engine::Time::SetTimeScale(0.1f);
    ActionBullet* bullet = Fire({0.0f, 0.0f, 0.5f}, Rock()); // within the arrival distance at once
    engine::Ref<ActionBullet> alive = bullet;
    Frames(2);
    ASSERT_TRUE(bullet->isHit);
    Seconds(2.85f);
    EXPECT_TRUE(alive) << "0.3 s at a time scale of 0.1 is 3 s of real time";
    Seconds(0.2f);
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ActionBulletTests, ATargetWithoutAHitZoneTakesNoDamageButTheFleshHitStillShows) {
    SetTargets(3, 0);
    AICharacter* deer = SpawnCreature("Deer", {20.0f, 0.0f, 0.0f});
    main_->TempData.IsActionBulletOn = true;
    ActionBullet* bullet = Fire({0.0f, 0.0f, 0.5f}, Rock());
    Frames(2);
    ASSERT_TRUE(bullet->isHit);
    EXPECT_EQ(InUse(fleshHits_), 1);
    EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f);
    ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<ActionBullet>() == nullptr; }, 120));
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
}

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

} // namespace
} // namespace hunt::test
