/*
 * Places a player at chosen distances from a creature and checks what the creature notices and
 * does about it: alert, flight, chase, strike and the time after a kill. Moving the player between
 * waits drives the creature from one reaction to the next, because its perception loop measures
 * the distance anew as time runs. The station loops show the effect as well: they are paused while
 * the creature is alert and resume when it calms down. Where a test goes through cases, creature
 * and player are removed before the next pair is placed.
 */
#include "ai/AICharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/RoutineRunner.h"
#include "player/SelfDamage.h"
#include "tests/ai/CreatureField.h"

#include <cmath>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using engine::Vector3;
using Behaviours = AICharacter::EnmBehaviours;
using States = AICharacter::EnmStates;
using Stations = AICharacter::EnmStationTypes;
using AfterKill = AICharacter::EnmActionsAfterKillingEnemy;

// Fixes the ranges, so the tests can place the player by plain numbers on either side of a limit,
// whatever the templates hold.
class AICharacterPerception : public CreatureField {
protected:
    // A creature of `prefab` at the origin facing +Z, with the default ranges (attack 2, detect 10,
    // alert 12), watching the player.
    AICharacter* Watcher(const char* prefab, Behaviours behaviour) {
        AICharacter* creature = Spawn(prefab, {0, 0, 0});
        creature->enmBehaviour = behaviour;
        creature->TargetTag = "Player";
        creature->attackRange = 2.0f;
        creature->detectRange = 10.0f;
        creature->alertRange = 12.0f;
        return creature;
    }
    // The angle between the creature's forward axis and the way to `point`, in the ground plane.
    static float Facing(const AICharacter* creature, const Vector3& point) {
        Vector3 forward = creature->transform()->forward();
        Vector3 to = point - creature->transform()->position();
        // Both directions are flattened before the angle is taken, so a difference in height
        // between creature and target doesn't count as facing away.
        forward.y = 0.0f;
        to.y = 0.0f;
        return Vector3::Angle(forward, to);
    }
    static void Move(SelfDamage* player, const Vector3& to) { player->transform()->SetPosition(to); }
};

TEST_F(AICharacterPerception, RangesAreInclusive) {
    struct Case {
        float distance;
        bool alert;
        bool escaping;
        bool attacking;
    };
    // Each range is tried exactly at its limit. At 10 the deer is alert and flees. At 2 it is
    // still inside the detect range but attacks instead of fleeing, even as a passive creature. At
    // 12.5 it notices nothing.
    const Case cases[] = {
        {12.0f, true, false, false},
        {12.5f, false, false, false},
        {10.0f, true, true, false},
        {2.0f, true, false, true},
    };
    for (const Case& c : cases) {
        SelfDamage* player = PlacePlayer({c.distance, 0, 0});
        AICharacter* deer = Watcher("Deer", Behaviours::Passive);
        deer->escapeRoute = Route("Escape", {{-20, 0, 0}});
        Seconds(0.3f);
        EXPECT_EQ(deer->isAlert, c.alert) << c.distance;
        EXPECT_EQ(deer->isEscaping, c.escaping) << c.distance;
        EXPECT_EQ(deer->isAttacking, c.attacking) << c.distance;
        engine::Object::DestroyImmediate(deer->gameObject());
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

TEST_F(AICharacterPerception, APassiveDeerStopsAndFacesThePlayerThenFleesAlongItsRoute) {
    // Between the detect range of 10 and the alert range of 12: close enough to be noticed, too
    // far to set off the flight.
    SelfDamage* player = PlacePlayer({11, 0, 0});
    AICharacter* deer = Watcher("Deer", Behaviours::Passive);
    deer->enmStationType = Stations::Wander;
    deer->enmAreaShape = EnmAreaShapes::Circle;
    deer->areaRange = 3.0f;
    deer->escapeRoute = Route("Escape", {{-10, 0, 0}, {-20, 0, 5}});
    deer->runTowardsTargetPoint = true;
    Seconds(2.0f);
    EXPECT_TRUE(deer->isAlert);
    EXPECT_FALSE(deer->isEscaping);
    EXPECT_EQ(deer->enmState, States::Idle);
    EXPECT_TRUE(deer->handleWander.IsPaused());
    EXPECT_LT(Facing(deer, player->transform()->position()), 2.0f);
    Vector3 stood = deer->transform()->position();
    Seconds(1.0f);
    EXPECT_LT(Flat(deer->transform()->position(), stood), 0.05f) << "it holds still";

    // Inside the detect range of 10 now, so the next look turns the alert into flight.
    Move(player, {9, 0, 0});
    Seconds(0.2f);
    EXPECT_TRUE(deer->isEscaping);
    // A creature that flees along a route ends its perception loop for good, which is why the
    // player's later approach changes nothing.
    EXPECT_FALSE(deer->handleCheckForHostileTarget.IsRunning());
    // The two legs of the route measure about 10 and 11 units, so 12 seconds are ample at a run.
    Seconds(12.0f);
    EXPECT_LT(Flat(deer->transform()->position(), {-20, 0, 5}), deer->minDistanceToPoint + 0.1f);
    EXPECT_EQ(deer->enmState, States::Idle) << "at the end of its route it stays";
    // One unit from the end of the route, which is within even the attack range.
    Move(player, {-19, 0, 5});
    Seconds(1.0f);
    EXPECT_EQ(deer->enmState, States::Idle) << "a fled creature perceives nothing more";
}

TEST_F(AICharacterPerception, LeavingTheAlertRangeResumesTheRoutine) {
    SelfDamage* player = PlacePlayer({11, 0, 0});
    AICharacter* deer = Watcher("Deer", Behaviours::Passive);
    deer->enmStationType = Stations::Wander;
    deer->enmAreaShape = EnmAreaShapes::Circle;
    deer->areaRange = 3.0f;
    Seconds(1.0f);
    // Must hold first, or the resumed loop below would prove nothing.
    ASSERT_TRUE(deer->handleWander.IsPaused());
    Move(player, {30, 0, 0});
    Seconds(0.2f);
    EXPECT_FALSE(deer->isAlert);
    EXPECT_FALSE(deer->handleWander.IsPaused());
}

TEST_F(AICharacterPerception, AnAggressivePredatorChasesStrikesAndEatsItsKill) {
    // Inside the detect range of 10 but far outside the attack range of 2, so the bear has to run
    // before it can strike.
    SelfDamage* player = PlacePlayer({0, 0, 9});
    AICharacter* bear = Watcher("Bear", Behaviours::Aggressive);
    bear->runTowardsTargetPoint = true;
    bear->enmActionAfterKillingEnemy = AfterKill::EatEnemy;
    Seconds(0.3f);
    EXPECT_TRUE(bear->isInAttackMode);
    EXPECT_EQ(bear->enmState, States::Run);
    // The moment of the first attack depends on the chase, so the test runs until it comes and the
    // time given is only an upper limit.
    ASSERT_TRUE(RunUntil([&] { return bear->isAttacking; }, 10.0f));
    EXPECT_EQ(bear->enmState, States::Attack);
    EXPECT_LE(bear->distanceFromHostileTarget, 2.0f);

    // Each bite of the Attack clip takes a fifth of the player's health.
    float health = player->health;
    ASSERT_TRUE(RunUntil([&] { return player->health < health; }, 5.0f));
    EXPECT_NEAR(health - player->health, 0.2f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return !player->IsAlive(); }, 20.0f));
    EXPECT_TRUE(bear->enemyKilled);
    // After the kill the bear first stands idle and only later eats: it is still idle after 0.6
    // seconds and eating after 2.2.
    Seconds(0.6f);
    EXPECT_EQ(bear->enmState, States::Idle);
    Seconds(1.6f);
    EXPECT_EQ(bear->enmState, States::Eat);
}

// Every creature with jaws reaches a hunter standing in front of it: the big dinosaurs carry their
// heads far above a standing man, and their strike must still land.
TEST_F(AICharacterPerception, EveryBiterCatchesAndStrikesAStandingHunter) {
    for (const char* prefab : {"Bear", "Lion", "Wolf", "Crocodile", "Raptor", "TRex", "Triceratops"}) {
        SCOPED_TRACE(prefab);
        AICharacter* creature = Spawn(prefab, {0, 0, 0});
        creature->enmBehaviour = Behaviours::Aggressive;
        creature->TargetTag = "Player";
        // One unit inside the template's own detect range, which differs from Watcher's fixed one,
        // so each creature notices the hunter and has to cover nearly its full range.
        SelfDamage* player = PlacePlayer({0, 0, creature->detectRange - 1.0f});
        float health = player->health;
        EXPECT_TRUE(RunUntil([&] { return player->health < health; }, 30.0f)) << "no strike landed";
        engine::Object::Destroy(creature->gameObject());
        engine::Object::Destroy(player->gameObject());
        // Destroy takes effect at the end of the frame, so time must pass before the next pair is
        // spawned in the same place.
        Seconds(0.1f);
    }
}

TEST_F(AICharacterPerception, SteppingBackPastTheAttackRangeLetsTheNextApproachAttackAnew) {
    SelfDamage* player = PlacePlayer({0, 0, 1.5f});
    AICharacter* wolf = Watcher("Wolf", Behaviours::Aggressive);
    Seconds(0.2f);
    ASSERT_TRUE(wolf->isAttacking);
    // Six units is beyond the attack range of 2 but within the detect range of 10, so the strike
    // ends while the hunt goes on.
    Move(player, {0, 0, 6});
    Seconds(0.1f);
    EXPECT_FALSE(wolf->isAttacking);
    EXPECT_TRUE(wolf->isInAttackMode);
}

TEST_F(AICharacterPerception, ReturnToNormalGoesBackToThePatrolAfterTheKill) {
    // In the alert range only, so the wolf's patrol is paused without a chase that would carry it
    // away.
    SelfDamage* player = PlacePlayer({0, 0, 11});
    AICharacter* wolf = Watcher("Wolf", Behaviours::Aggressive);
    wolf->enmActionAfterKillingEnemy = AfterKill::ReturnToNormal;
    wolf->enmStationType = Stations::Patrol;
    wolf->enmPatrolMethod = AICharacter::EnmPatrolMethods::Loop;
    wolf->patrolWaypointGroup = Route("Round", {{0, 0, 0}, {-6, 0, -6}});
    Seconds(0.5f);
    ASSERT_TRUE(wolf->handlePatrol.IsPaused());
    // This is the player's full health, dealt by the test and not by the wolf: the wolf only has
    // to notice that its target is dead.
    player->Damage(1.0f);
    Seconds(0.2f);
    EXPECT_TRUE(wolf->enemyKilled);
    Seconds(1.0f);
    EXPECT_FALSE(wolf->isInAttackMode);
    EXPECT_FALSE(wolf->handlePatrol.IsPaused());
    Vector3 at = wolf->transform()->position();
    Seconds(2.0f);
    EXPECT_GT(Flat(wolf->transform()->position(), at), 0.5f) << "back on its round";
}

TEST_F(AICharacterPerception, WithoutAPlayerInTheSceneTheCreatureNeverWatches) {
    AICharacter* deer = Watcher("Deer", Behaviours::Passive);
    Seconds(0.5f);
    // The handle was never given a loop, which is different from a loop that has started and
    // ended.
    EXPECT_FALSE(deer->handleCheckForHostileTarget.valid());
}

TEST_F(AICharacterPerception, APassiveCreatureWithoutAnEscapeRouteStaysAlert) {
    SelfDamage* player = PlacePlayer({0, 0, 5});
    AICharacter* deer = Watcher("Deer", Behaviours::Passive);
    Seconds(1.0f);
    EXPECT_TRUE(deer->isAlert);
    EXPECT_TRUE(deer->handleCheckForHostileTarget.IsRunning());
    EXPECT_LT(Flat(deer->transform()->position(), {0, 0, 0}), 0.01f);
    (void)player;
}

TEST_F(AICharacterPerception, APassiveCreatureWithoutAnEscapeRouteCalmsDownOnceThePlayerLeaves) {
    SelfDamage* player = PlacePlayer({0, 0, 5});
    AICharacter* deer = Watcher("Deer", Behaviours::Passive);
    Seconds(1.0f);
    ASSERT_TRUE(deer->isAlert);
    // The flag is raised even when there is no route to take. Unlike a flight along a route, this
    // leaves the perception loop running, and that loop is what later lets the deer calm down.
    EXPECT_TRUE(deer->isEscaping);
    EXPECT_FALSE(deer->targetRoute);

    player->transform()->SetPosition({0, 0, 40}); // beyond the alert range
    Seconds(0.5f);
    EXPECT_FALSE(deer->isAlert);
    EXPECT_TRUE(deer->handleCheckForHostileTarget.IsRunning());
    EXPECT_LT(Flat(deer->transform()->position(), {0, 0, 0}), 0.01f);
}

} // namespace
} // namespace hunt::test
