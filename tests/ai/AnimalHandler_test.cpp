/*
 * Checks the waypoint patrol of AnimalHandler, first as index arithmetic through the static
 * NextIndex and then in a simulated scene. Walker builds a stag, each scene test adjusts its
 * public fields, and Frames or Seconds runs the simulation before state or position is read. A
 * field that has to hold from the start of the patrol must be set before the first of those calls.
 */
#include "ai/AnimalHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "tests/ai/CreatureField.h"

#include <vector>

namespace hunt::test {
namespace {

using engine::Vector3;
using KorvelScripts::AnimalHandler;
using Methods = AnimalHandler::enumPatrolMethods;

class AnimalHandlerTest : public CreatureField {
protected:
    // A height of 1.2 centred at 0.6 puts the controller's base level with the transform. The
    // controller and the animated child exist before AnimalHandler is added, so a lookup it makes
    // at creation can find them.
    AnimalHandler* Walker(engine::Transform* route, Methods method, int start, const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Stag");
        go->transform()->SetPosition(at);
        auto* controller = go->AddComponent<engine::CharacterController>();
        controller->SetRadius(0.3f);
        controller->SetHeight(1.2f);
        controller->SetCenter({0.0f, 0.6f, 0.0f});
        engine::GameObject::Create("Model", go->transform())->AddComponent<engine::Animator>();
        auto* animal = go->AddComponent<AnimalHandler>();
        animal->enmAnimalStationType = AnimalHandler::enumAnimalStationTypes::Patrol;
        animal->waypointGroup = route;
        animal->enmPatrolMethod = method;
        animal->startTargetPointIndex = start;
        animal->walkSpeed = 3.0f;
        animal->rotationSpeed = 720.0f;
        return animal;
    }
};

TEST_F(AnimalHandlerTest, WaypointsFollowTheirMethodFromTheFirstTarget) {
    struct Case {
        Methods method;
        int count;
        int start;
        std::vector<int> targets;
    };
    const Case cases[] = {
        {Methods::PingPong, 3, 0, {0, 1, 2, 2, 1, 0, 1, 2, 2}},
        {Methods::Loop, 4, 2, {2, 1, 2, 3, 0, 1}},
        {Methods::Once, 3, 0, {0, 1, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> targets = {c.start};
        // The walk index starts at 0 whatever the first target is, so Loop over 4 points with
        // start 2 gives 2, then 1, 2, 3, 0, 1. The forward flag lives across calls because
        // PingPong needs it to turn; it repeats the last point (2, 2) but not point 0.
        int index = 0;
        bool forward = true;
        while (targets.size() < c.targets.size()) {
            index = AnimalHandler::NextIndex(index, c.count, c.method, forward);
            targets.push_back(index);
        }
        EXPECT_EQ(targets, c.targets) << static_cast<int>(c.method);
    }
}

TEST_F(AnimalHandlerTest, APatrollingAnimalWalksItsWaypointsInOrder) {
    engine::Transform* route = Route("Route", {{0, 0, 0}, {0, 0, 8}, {8, 0, 8}, {8, 0, 0}});
    AnimalHandler* stag = Walker(route, Methods::Loop, 2, {0, 0, 0});
    std::vector<std::string> visits;
    // 1200 frames are 20 seconds. The straight legs before "Waypoint 0" becomes the target add up
    // to about 35.3 units, roughly 12 seconds at 3 units per second.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        std::string name = stag->targetPoint ? stag->targetPoint->gameObject()->name() : "";
        if (!name.empty() && (visits.empty() || visits.back() != name)) {
            visits.push_back(name);
        }
    }
    // Must stop the test on a short list, because resize would pad it with empty names.
    ASSERT_GE(visits.size(), 5u);
    visits.resize(5);
    EXPECT_EQ(visits, (std::vector<std::string>{"Waypoint 2", "Waypoint 1", "Waypoint 2", "Waypoint 3",
                                                "Waypoint 0"}));
    EXPECT_EQ(stag->enmState, AnimalHandler::enumStates::Walk);
}

TEST_F(AnimalHandlerTest, TheSlowPatrolMovesOneFramesWorthEachInterval) {
    engine::Transform* route = Route("Route", {{0, 0, 0}, {0, 0, 30}});
    AnimalHandler* stag = Walker(route, Methods::Loop, 1, {0, 0, 0});
    // Four steps of 0.05 give 0.2 units in two seconds. The tolerance of 0.03 is smaller than one
    // step, so a missed or extra step fails.
    stag->updateSpeed = 0.5f;
    stag->forwardSpeed = 3.0f;
    Frames(2);
    float z = stag->transform()->position().z;
    Seconds(2.0f);
    // Four steps of one 60th of a second at 3 units per second.
    EXPECT_NEAR(stag->transform()->position().z - z, 4.0f * 3.0f / 60.0f, 0.03f);
}

TEST_F(AnimalHandlerTest, AStationaryAnimalStandsIdle) {
    engine::Transform* route = Route("Route", {{0, 0, 0}, {0, 0, 30}});
    AnimalHandler* stag = Walker(route, Methods::Loop, 1, {0, 0, 0});
    // Overrides the Patrol type from Walker before any frame has run; the route stays assigned but
    // must not be walked.
    stag->enmAnimalStationType = AnimalHandler::enumAnimalStationTypes::Stationary;
    Seconds(1.0f);
    EXPECT_EQ(stag->enmState, AnimalHandler::enumStates::Idle);
    EXPECT_FLOAT_EQ(stag->forwardSpeed, 0.0f);
    EXPECT_LT(Flat(stag->transform()->position(), {0, 0, 0}), 0.01f);
}

} // namespace
} // namespace hunt::test
