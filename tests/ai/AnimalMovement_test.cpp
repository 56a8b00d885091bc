/*
 * Checks how the movement scripts of wild, shy and hunting animals react to a player, to prey and
 * to a route of waypoints. The fixture builds one scene, Animal adds a creature with the same
 * tuning for each mover class, and the tests count frames to pin when damage falls or a waypoint
 * changes. Distances decide the behaviour: with the shared tuning an animal attacks within 3 units
 * of the player and is alerted within 20, so the start positions are part of each test.
 */
#include "ai/AnimalMovement.h"
#include "ai/DeerMovement.h"
#include "ai/LoinMovement.h"
#include "ai/WaypointGroup.h"
#include "ai/WolfMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/storage/PlayerPrefs.h"
#include "player/SelfDamage.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;

// Flat ground, a player standing at the origin and a four-point route around (0, 0, 40).
class AnimalMovementTest : public hunt::test::FrameworkFixture {
protected:
    // The ground box is 1 high and centred at -0.5, which puts its surface at y 0, where the
    // player and the route stand. Waypoints are numbered in the order they are created, so point 0
    // is (0, 0, 40) and point 3 is (0, 0, 50).
    AnimalMovementTest() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vector3{0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>(Vector3{400.0f, 1.0f, 400.0f});
        player_ = GameObject::Create("Player");
        player_->SetTag("Player");
        GameObject::Create("Head", player_->transform())
            ->transform()
            ->SetLocalPosition(Vector3{0.0f, 1.0f, 0.0f});
        health_ = player_->AddComponent<SelfDamage>();
        GameObject* route = GameObject::Create("Route");
        route->AddComponent<WaypointGroup>();
        for (Vector3 p : {Vector3{0, 0, 40}, Vector3{10, 0, 40}, Vector3{10, 0, 50}, Vector3{0, 0, 50}}) {
            GameObject::Create("Waypoint", route->transform())->transform()->SetPosition(p);
        }
        group_ = route->GetComponent<WaypointGroup>();
    }

    // The tuning is written after AddComponent, so it is in place for the first frame but not
    // while the component is being added. Player health runs from 1 down, so a playerDamage of 0.1
    // takes a tenth per bite.
    template <class Mover>
    Mover* Animal(const Vector3& at) {
        GameObject* go = GameObject::Create("Animal");
        go->transform()->SetPosition(at);
        auto* controller = go->AddComponent<engine::CharacterController>();
        controller->SetCenter(Vector3{0.0f, 1.0f, 0.0f});
        auto* mover = go->AddComponent<Mover>();
        mover->waypointGroup = group_;
        mover->moveSpeed = 2.0f;
        mover->runSpeed = 6.0f;
        mover->chaseDistance = 20.0f;
        mover->attackDistance = 3.0f;
        mover->attackTime = 1.0f;
        mover->playerDamage = 0.1f;
        mover->minDist = 1.5f;
        mover->IdlePose = {"Idle"};
        mover->attackAnimations = {"Bite", "Claw", "Swipe"};
        return mover;
    }

    GameObject* player_ = nullptr;
    SelfDamage* health_ = nullptr;
    WaypointGroup* group_ = nullptr;
};

TEST_F(AnimalMovementTest, FirstContactOfAWildAnimalBitesTwiceThenEveryAttackTime) {
    // Two units away is inside attackDistance, so the first frame already bites.
    AnimalMovement* lion = Animal<AnimalMovement>(Vector3{0.0f, 0.0f, 2.0f});
    lion->wild = true;
    Frames(1);
    EXPECT_TRUE(lion->Attack);
    // Two bites of 0.1 land in the same frame: 1.0 becomes 0.8.
    EXPECT_NEAR(health_->health, 0.8f, 1e-4f);
    // Frame 31 is about 0.52 s, short of the attackTime of 1 s; frame 66 is 1.1 s, so exactly one
    // more bite has landed.
    Frames(30);
    EXPECT_NEAR(health_->health, 0.8f, 1e-4f);
    Frames(35);
    EXPECT_NEAR(health_->health, 0.7f, 1e-4f);
}

TEST_F(AnimalMovementTest, WolfHasNoFirstBiteButAttacksAtOnce) {
    WolfMovement* wolf = Animal<WolfMovement>(Vector3{0.0f, 0.0f, 2.0f});
    Frames(1);
    EXPECT_NEAR(health_->health, 0.9f, 1e-4f);
    // Frame 56 is about 0.93 s, still inside the first interval, and frame 66 is past it. The
    // single bite of the first frame is what separates the wolf from the template, which takes 0.2
    // at once.
    Frames(55);
    EXPECT_NEAR(health_->health, 0.9f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(health_->health, 0.8f, 1e-4f);
    EXPECT_GE(wolf->tempAttack, 0);
}

TEST_F(AnimalMovementTest, AlertingIsOneWayAndAShyAnimalFleesAlongItsRouteWrapping) {
    // At 15 units the deer is inside chaseDistance but outside attackDistance, so it is alerted
    // without reaching the player.
    AnimalMovement* deer = Animal<AnimalMovement>(Vector3{0.0f, 0.0f, 15.0f});
    deer->idle = true;
    Frames(1);
    EXPECT_TRUE(deer->Attack);
    EXPECT_FALSE(deer->idle);
    // The index and the waypoint are set together so that they agree. The deer is then put exactly
    // on point 3, within minDist, which makes the next step wrap from 3 to 0. It is now 50 units
    // from the player, beyond chaseDistance, and Attack must still hold.
    deer->currWayPointIndex = 3;
    deer->currWayPoint = group_->WayPoint(3);
    deer->transform()->SetPosition(Vector3{0.0f, 0.0f, 50.0f});
    Frames(2);
    EXPECT_TRUE(deer->Attack);
    EXPECT_EQ(deer->currWayPointIndex, 0);
    Vector3 before = deer->transform()->position();
    Frames(30);
    EXPECT_LT(deer->transform()->position().z, before.z); // runs on toward waypoint 0 at z 40
    EXPECT_EQ(health_->health, 1.0f);
}

TEST_F(AnimalMovementTest, PreyIsTakenOnlyInThePreyMissionsByTheTemplate) {
    GameObject* preyObject = GameObject::Create("Prey");
    preyObject->SetTag("prey");
    GameObject::Create("Neck", preyObject->transform());
    preyObject->transform()->SetPosition(Vector3{50.0f, 0.0f, 0.0f});
    struct Case {
        int level;
        bool templateTakesPrey;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}, Case{13, true}}) {
        SCOPED_TRACE(c.level);
        // The level is stored before the animals are created, and each case makes new ones, so no
        // preyTarget carries over from the case before.
        engine::PlayerPrefs::SetInt("StartDeerlevel", c.level);
        // The prey is about 61 units away, three times chaseDistance, so taking it does not depend
        // on that range. The LoinMovement animal takes it at every level listed here.
        AnimalMovement* stalker = Animal<AnimalMovement>(Vector3{60.0f, 0.0f, 60.0f});
        LoinMovement* lion = Animal<LoinMovement>(Vector3{60.0f, 0.0f, 70.0f});
        Frames(1);
        EXPECT_EQ(static_cast<bool>(stalker->preyTarget), c.templateTakesPrey);
        EXPECT_TRUE(lion->preyTarget);
    }
}

TEST_F(AnimalMovementTest, SpawnerMessageSetsTheNextWaypoint) {
    AnimalMovement* mover = Animal<AnimalMovement>(Vector3{60.0f, 0.0f, 60.0f});
    DeerMovement* deer = GameObject::Create("Deer")->AddComponent<DeerMovement>();
    // The receiver stores the sent number plus one: 1 becomes 2, and 2 becomes 3. No frame runs in
    // between, so the message acts at once, and this deer needs neither a controller nor a route.
    mover->gameObject()->SendMessage("SetCurrWayPointIndex", 1);
    deer->gameObject()->SendMessage("SetCurrWayPointIndex", 2);
    EXPECT_EQ(mover->currWayPointIndex, 2);
    EXPECT_EQ(deer->currWayPointIndex, 3);
}

TEST_F(AnimalMovementTest, RunningDeerHeadsForItsWaypoint) {
    GameObject* go = GameObject::Create("Deer");
    go->transform()->SetPosition(Vector3{0.0f, 0.0f, 20.0f});
    go->AddComponent<engine::CharacterController>()->SetCenter(Vector3{0.0f, 1.0f, 0.0f});
    auto* deer = go->AddComponent<DeerMovement>();
    deer->running = true;
    deer->runSpeed = 8.0f;
    deer->minDist = 1.0f;
    // One second at 8 units per second could carry the deer from z 20 to about 28; the limit of 25
    // leaves room for starting and turning. The test assigns no waypointGroup to it.
    Frames(60);
    EXPECT_EQ(deer->state, 0);
    EXPECT_GT(go->transform()->position().z, 25.0f);
}

} // namespace
