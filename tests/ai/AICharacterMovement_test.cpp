/*
 * Drives creatures over a test field frame by frame and checks how they patrol, wander, run
 * endlessly and give way to each other. The waypoint choice is tested alone as a plain function;
 * the rest spawns a creature, sets its station fields before its first frame and then lets
 * simulated time run. Results are read from the creature's public fields, its routine handles, its
 * position and the captured log. Loops that go through several cases destroy their creature at the
 * end of each, so that the next one has the way to itself.
 */
#include "ai/AICharacter.h"
#include "ai/AIWanderArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/RoutineRunner.h"
#include "tests/ai/CreatureField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using engine::Vector3;
using Methods = AICharacter::EnmPatrolMethods;
using States = AICharacter::EnmStates;
using Stations = AICharacter::EnmStationTypes;

// Adds patrol helpers to the creature field. They count on 60 frames to the simulated second when
// they turn seconds into frames.
class AICharacterMovement : public CreatureField {
protected:
    // A deer that walks `route` by `method` from waypoint `start`.
    AICharacter* Patroller(engine::Transform* route, Methods method, int start = 0) {
        // The start index is brought into the route's range just for choosing the spawn point; the
        // creature still receives the index as given. The route needs at least one waypoint, or
        // the remainder would divide by zero.
        AICharacter* deer =
            Spawn("Deer", route->GetChild(std::max(start, 0) % route->childCount())->position());
        deer->enmStationType = Stations::Patrol;
        deer->enmBehaviour = AICharacter::EnmBehaviours::None;
        deer->patrolWaypointGroup = route;
        deer->enmPatrolMethod = method;
        deer->patrolStartWaypointIndex = start;
        deer->walkSpeed = 3.0f;
        // A high easing rate, so the deer is soon at full walking speed and travel times can be
        // estimated as distance over speed.
        deer->lerpSpeedBetweenMovementSpeeds = 10.0f;
        return deer;
    }
    // The waypoints `creature` heads for, in order, over `seconds`.
    std::vector<int> Visits(AICharacter* creature, float seconds) {
        std::vector<int> visits;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frames(1);
            // An index is noted only when it differs from the last one noted, so the many frames
            // spent on one leg make one entry.
            if (creature->patrolWaypointGroup &&
                (visits.empty() || visits.back() != creature->waypointIndex)) {
                visits.push_back(creature->waypointIndex);
            }
        }
        return visits;
    }
    void ExpectFiveMinutesInside(EnmAreaShapes shape, bool shared);
    static std::vector<Vector3> Line() { return {{0, 0, 0}, {0, 0, 6}, {0, 0, 12}}; }
};

TEST_F(AICharacterMovement, NextWaypointFollowsTheMethodAndDirection) {
    struct Case {
        const char* name;
        int index;
        int count;
        Methods method;
        bool escaping;
        bool forward;
        int next;
        bool forwardAfter;
    };
    // Two rows to trace: pingpong at index 2 of 3 going forward has no index 3, so it turns and
    // gives 1 with the direction now backward. With a single waypoint it turns as well, but the
    // index can only stay 0. While escaping, the method and direction are ignored: the index rises
    // until the last waypoint and stays there.
    const Case cases[] = {
        {"escape steps on", 1, 4, Methods::Loop, true, false, 2, false},
        {"escape stays at the last", 3, 4, Methods::PingPong, true, true, 3, true},
        {"once forward", 1, 3, Methods::Once, false, true, 2, true},
        {"once forward at the end", 2, 3, Methods::Once, false, true, 2, true},
        {"loop wraps", 2, 3, Methods::Loop, false, true, 0, true},
        {"pingpong turns at the end", 2, 3, Methods::PingPong, false, true, 1, false},
        {"once backward stops at 0", 0, 3, Methods::Once, false, false, 0, false},
        {"loop backward wraps", 0, 3, Methods::Loop, false, false, 2, false},
        {"pingpong turns at the start", 0, 3, Methods::PingPong, false, false, 1, true},
        {"none stays", 1, 3, Methods::None, false, true, 1, true},
        {"one waypoint pingpong", 0, 1, Methods::PingPong, false, true, 0, false},
        {"one waypoint loop", 0, 1, Methods::Loop, false, true, 0, true},
    };
    for (const Case& c : cases) {
        // The function may turn the direction through this argument, so each case hands over its
        // own copy and checks it afterwards.
        bool forward = c.forward;
        EXPECT_EQ(AICharacter::NextWaypointIndex(c.index, c.count, c.method, c.escaping, forward), c.next)
            << c.name;
        EXPECT_EQ(forward, c.forwardAfter) << c.name;
    }
}

TEST_F(AICharacterMovement, PatrolVisitsItsWaypointsInOrderByMethod) {
    struct Case {
        Methods method;
        std::vector<int> visits;
    };
    // The waypoints lie 6 units apart, about 2 seconds at speed 3. The pingpong list has the most
    // legs to walk: its last entry is taken up after roughly 10 seconds, well inside the 14 that
    // are simulated.
    const Case cases[] = {
        {Methods::PingPong, {0, 1, 2, 1, 0, 1, 2}},
        {Methods::Loop, {0, 1, 2, 0, 1, 2}},
        {Methods::Once, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        AICharacter* deer = Patroller(Route("Route", Line()), c.method);
        std::vector<int> visits = Visits(deer, 14.0f);
        // Visits beyond the expected ones are cut off, since how many fit into the time is not the
        // point. A list that is too short keeps its length and still fails the comparison.
        visits.resize(std::min(visits.size(), c.visits.size()));
        EXPECT_EQ(visits, c.visits) << engine::EnumName(c.method);
        // Removed at once, not at the end of the frame, so this deer can't hold up the one of the
        // next case.
        engine::Object::DestroyImmediate(deer->gameObject());
    }
}

TEST_F(AICharacterMovement, OncePatrolEndsIdleAtTheLastWaypointAndStopsItsLoop) {
    AICharacter* deer = Patroller(Route("Route", Line()), Methods::Once);
    Seconds(10.0f);
    EXPECT_EQ(deer->waypointIndex, 2);
    // A waypoint counts as reached from minDistanceToPoint away, so the deer stops short of it.
    // The extra 0.1 is about two frames of walking, at 3 / 60 = 0.05 units each.
    EXPECT_LT(Flat(deer->transform()->position(), {0, 0, 12}), deer->minDistanceToPoint + 0.1f);
    EXPECT_EQ(deer->enmState, States::Idle);
    EXPECT_FALSE(deer->handlePatrol.IsRunning());
}

TEST_F(AICharacterMovement, PatrolStopsAtEveryWaypointForTheDrawnTime) {
    AICharacter* deer = Patroller(Route("Route", Line()), Methods::Loop);
    deer->canStopAtEveryWaypoint = true;
    // Both ends of the range are equal, so the random draw can only give 1.5 seconds.
    deer->stopDurationAtEveryWaypoint = {1.5f, 1.5f};
    // Time spent standing at each waypoint before the next is taken.
    std::vector<float> stops;
    float standing = 0.0f;
    int index = deer->waypointIndex;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frames(1);
        // Only frames in which the deer has arrived and stands idle count as a stop; walking
        // frames in between add nothing. The change of the waypoint index closes the stop and
        // starts the next count from zero.
        if (deer->isTargetPositionReached && deer->enmState == States::Idle) {
            standing += 1.0f / 60.0f;
        }
        if (deer->waypointIndex != index) {
            index = deer->waypointIndex;
            stops.push_back(standing);
            standing = 0.0f;
        }
    }
    // The deer begins on its first waypoint, so with stops of 1.5 seconds and legs of 2 the first
    // three stops end at about 1.5, 5 and 8.5 seconds, inside the 12 simulated. Without this check
    // an empty list would pass the loop below.
    ASSERT_GE(stops.size(), 3u);
    for (float stop : stops) {
        EXPECT_NEAR(stop, 1.5f, 0.1f);
    }
}

TEST_F(AICharacterMovement, ABrokenRouteLeavesTheCreatureStandingWithAWarning) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        int start;
    };
    // Three points give the valid start indices 0 to 2, so 5 and -1 miss the route on either side,
    // while the first case has no valid index at all.
    const Case cases[] = {
        {"an empty route", {}, 0},
        {"a start past the end", Line(), 5},
        {"a negative start", Line(), -1},
    };
    for (const Case& c : cases) {
        log_.Clear();
        // Spawned off the line of the route, so that even a walk to the nearest waypoint would
        // show as a change of position.
        AICharacter* deer = Spawn("Deer", {3, 0, 3});
        // The warning is counted by this name, and the log is cleared for each case, so a count of
        // 1 means one warning from this very deer.
        deer->SetName("Stray Deer");
        deer->enmStationType = Stations::Patrol;
        deer->patrolWaypointGroup = Route("Broken", c.points);
        deer->enmPatrolMethod = Methods::Loop;
        deer->patrolStartWaypointIndex = c.start;
        Seconds(2.0f);
        EXPECT_EQ(deer->enmState, States::Idle) << c.name;
        EXPECT_FALSE(deer->handlePatrol.IsRunning()) << c.name;
        EXPECT_LT(Flat(deer->transform()->position(), {3, 0, 3}), 0.01f) << c.name;
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "Stray Deer"), 1) << c.name;
        engine::Object::DestroyImmediate(deer->gameObject());
    }
}

// Five minutes of wandering in an area of `shape` (the creature's own or a shared one) stay inside it.
void AICharacterMovement::ExpectFiveMinutesInside(EnmAreaShapes shape, bool shared) {
    const Vector3 centre{5, 0, 5};
    AICharacter* deer = Spawn("Deer", centre);
    deer->enmStationType = Stations::Wander;
    deer->canStopAtWanderPoint = true;
    // Stops of at most a second keep the deer moving for much of the time, so that many points are
    // drawn in the five minutes.
    deer->stopDurationAtWanderPoint = {0.0f, 1.0f};
    deer->runTowardsTargetPoint = true;
    // The shape and its sizes are set on whichever side owns the area. Both sizes are given for
    // either shape, and the shape decides which of them counts.
    if (shared) {
        auto* area = engine::GameObject::Create("Meadow")->AddComponent<AIWanderArea>();
        area->transform()->SetPosition(centre);
        area->enmAreaShape = shape;
        area->areaRange = 6.0f;
        area->areaRangeSquare = {6.0f, 1.0f, 4.0f};
        deer->aiWanderArea = area;
    } else {
        deer->enmAreaShape = shape;
        deer->areaRange = 6.0f;
        deer->areaRangeSquare = {6.0f, 1.0f, 4.0f};
    }
    float farthestX = 0.0f;
    float farthestZ = 0.0f;
    float farthest = 0.0f;
    float travelled = 0.0f;
    Vector3 last = deer->transform()->position();
    for (int frame = 0; frame < 60 * 300; ++frame) {
        Frames(1);
        Vector3 at = deer->transform()->position();
        // Sums the ground distance frame by frame. Without it, a creature that never left the
        // centre would pass the bounds below.
        travelled += Flat(at, last);
        last = at;
        farthestX = std::max(farthestX, std::abs(at.x - centre.x));
        farthestZ = std::max(farthestZ, std::abs(at.z - centre.z));
        farthest = std::max(farthest, Flat(at, centre));
    }
    // The circle is checked by distance from the centre, the square by each axis. A corner of the
    // square lies sqrt(6 * 6 + 4 * 4), about 7.2 units out, so the circle's check would reject
    // valid points there. The square's sizes are half extents: 6 to either side in x and 4 in z.
    // The 0.2 allows for a small overshoot.
    if (shape == EnmAreaShapes::Circle) {
        EXPECT_LE(farthest, 6.0f + 0.2f);
    } else {
        EXPECT_LE(farthestX, 6.0f + 0.2f);
        EXPECT_LE(farthestZ, 4.0f + 0.2f);
    }
    EXPECT_GT(travelled, 100.0f) << "it keeps wandering";
    EXPECT_NEAR(last.y, 0.0f, 0.2f) << "on the ground";
}

TEST_F(AICharacterMovement, WanderingStaysInsideItsOwnCircleForFiveMinutes) {
    ExpectFiveMinutesInside(EnmAreaShapes::Circle, false);
}

TEST_F(AICharacterMovement, WanderingStaysInsideASharedSquareForFiveMinutes) {
    ExpectFiveMinutesInside(EnmAreaShapes::Square, true);
}

TEST_F(AICharacterMovement, WanderingOverAnAreaWithoutGroundNeverHangs) {
    // Standing at the world origin, where a missed ground ray points, every draw would repeat.
    AICharacter* deer = Spawn("Deer", {0, 0, 0});
    deer->SetName("Lost Deer");
    deer->enmStationType = Stations::Wander;
    // With no layer to hit, the ground ray misses wherever the point is drawn.
    deer->groundLayer = 0;
    deer->enmAreaShape = EnmAreaShapes::Circle;
    deer->areaRange = 0.5f;
    Seconds(3.0f);
    // Getting this far already shows that the draw gave up after a limited number of tries; the
    // wander loop goes on and can draw again later.
    EXPECT_TRUE(deer->handleWander.IsRunning());
    EXPECT_LT(Flat(deer->transform()->position(), {0, 0, 0}), 1.0f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "Lost Deer"), 1) << "told once";
}

TEST_F(AICharacterMovement, AWanderingCreatureWithoutAnAreaGetsOneWhereItStands) {
    AICharacter* deer = Spawn("Deer", {4, 0, -3});
    // The name must be set before the first frame, because the area made at the start is named
    // after the creature.
    deer->SetName("Doe");
    deer->enmStationType = Stations::Wander;
    deer->enmAreaShape = EnmAreaShapes::Circle;
    deer->areaRange = 5.0f;
    Seconds(0.3f);
    ASSERT_TRUE(deer->areaCenterPoint);
    EXPECT_EQ(deer->areaCenterPoint->gameObject()->name(), "Doe (Area)");
    EXPECT_LT(Flat(deer->areaCenterPoint->position(), {4, 0, -3}), 0.01f);
    EXPECT_LE(Flat(deer->wanderToPosition, {4, 0, -3}), 5.0f);
}

TEST_F(AICharacterMovement, EndlessRunnerRunsSidewaysAtItsRunSpeed) {
    struct Case {
        AICharacter::EndlessMoveTypes type;
        float sign;
    };
    for (const Case& c : {Case{AICharacter::EndlessMoveTypes::Forward, 1.0f},
                          Case{AICharacter::EndlessMoveTypes::Backward, -1.0f}}) {
        AICharacter* deer = Spawn("Deer", {0, 0, 0});
        deer->enmStationType = Stations::Endless;
        deer->enmBehaviour = AICharacter::EnmBehaviours::None;
        deer->endlessMoveTypes = c.type;
        deer->runSpeed = 2.0f;
        // Lets the creature start and get up to speed before the first position is taken. One
        // second at run speed 2 then gives 2 units, toward +X for Forward and toward -X for
        // Backward.
        Seconds(0.15f);
        float x = deer->transform()->position().x;
        Seconds(1.0f);
        EXPECT_NEAR(deer->transform()->position().x - x, 2.0f * c.sign, 0.1f) << engine::EnumName(c.type);
        EXPECT_EQ(deer->enmState, States::Run);
        engine::Object::DestroyImmediate(deer->gameObject());
    }
}

TEST_F(AICharacterMovement, ACreatureYieldsToOneCrossingItsWayAndGoesOnWhenItHasPassed) {
    // The doe stands in the buck's way for a while, then walks off to the side.
    AICharacter* doe = Patroller(Route("Doe Route", {{0, 0, 3}, {10, 0, 3}}), Methods::Once);
    doe->canStopAtEveryWaypoint = true;
    // The doe begins on her first waypoint, so she stands there for about the first 5 seconds and
    // only then leaves toward x = 10.
    doe->stopDurationAtEveryWaypoint = {5.0f, 5.0f};
    // Already turned toward her next waypoint, so she needs no turn when she sets off.
    doe->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    AICharacter* buck = Patroller(Route("Buck Route", {{0, 0, -3}, {0, 0, 14}}), Methods::Once, 1);
    // Starting at index 1, the buck was spawned at the far end of his route. He is put back to its
    // beginning, with the doe 6 units ahead of him on his line.
    buck->transform()->SetPosition({0, 0, -3});
    buck->walkSpeed = 1.5f;
    float closest = 100.0f;
    bool stopped = false;
    bool heldUp = false;
    for (int frame = 0; frame < 60 * 16; ++frame) {
        Frames(1);
        closest = std::min(closest, Flat(doe->transform()->position(), buck->transform()->position()));
        // At 1.5 units a second the buck would reach the doe after 6 / 1.5 = 4 seconds and stops
        // somewhat earlier. Between seconds 3 and 5 he should therefore be waiting while she still
        // stands. Both flags gather over the window, so one matching frame is enough for each.
        if (frame > 60 * 3 && frame < 60 * 5) {
            stopped |= buck->enmState == States::Idle;
            heldUp |=
                std::find(doe->aiCharactersStoppedDueToMe.begin(), doe->aiCharactersStoppedDueToMe.end(),
                          engine::Ref<AICharacter>(buck)) != doe->aiCharactersStoppedDueToMe.end();
        }
    }
    EXPECT_TRUE(stopped) << "the buck waits";
    EXPECT_TRUE(heldUp) << "the doe knows it holds the buck up";
    EXPECT_TRUE(doe->aiCharactersStoppedDueToMe.empty()) << "released once the way was clear";
    // The whole way of 17 units takes about 11.3 seconds at his speed, so 16 seconds leave room
    // for the wait.
    EXPECT_GT(buck->transform()->position().z, 12.0f) << "the buck went on";
    // Two controllers touch when their centres are as far apart as their radii together; the 0.05
    // allows for slight contact overlap.
    EXPECT_GT(closest, doe->cc->radius() + buck->cc->radius() - 0.05f) << "nobody walked through the other";
}

TEST_F(AICharacterMovement, TwoCreaturesHeadOnNeverWalkThroughEachOther) {
    // Both creatures are sent to index 1 and then moved to the other end of their routes. Each
    // goal lies behind the other's starting place, so they must meet, near the origin after about
    // 2 seconds. Only their distance is checked, not whether either of them arrives.
    AICharacter* a = Patroller(Route("East", {{-6, 0, 0}, {8, 0, 0}}), Methods::Once, 1);
    a->transform()->SetPosition({-6, 0, 0});
    AICharacter* b = Patroller(Route("West", {{6, 0, 0}, {-8, 0, 0}}), Methods::Once, 1);
    b->transform()->SetPosition({6, 0, 0});
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
    }
    EXPECT_GT(closest, a->cc->radius() + b->cc->radius() - 0.05f);
}

} // namespace
} // namespace hunt::test
