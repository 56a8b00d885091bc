/*
 * Drives agents over a flat box floor by stepping engine frames and reading back transform,
 * velocity and path state. A path is set or cleared within the call itself, while walking needs
 * Frames or Seconds to run. Expected values follow from the default speed of 3.5 and acceleration
 * of 8.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Agents : public hunt::test::EngineFixture {
protected:
    Agents() {
        GameObject* ground = GameObject::Create("ground");
        // Half the box's height of 1 below zero, which puts its top at y = 0, the level the height
        // checks rely on.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(Vector3(100, 1, 100));
    }
    NavMeshAgent* Deer(const Vector3& position) {
        GameObject* go = GameObject::Create("deer");
        go->transform()->SetPosition(position);
        // Its own body must not count as ground.
        go->AddComponent<CapsuleCollider>(0.5f, 2.0f, 1, Vector3(0, 1, 0));
        return go->AddComponent<NavMeshAgent>();
    }
};

} // namespace

TEST_F(Agents, ReachesItsDestinationAndStopsWithinTheStoppingDistance) {
    NavMeshAgent* agent = Deer({0, 0, 0});
    EXPECT_EQ(agent->speed(), 3.5f);
    EXPECT_EQ(agent->angularSpeed(), 120.0f);
    EXPECT_EQ(agent->acceleration(), 8.0f);
    agent->SetStoppingDistance(1.0f);
    // The path is ready when this call returns, with nothing pending and no frame run.
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 10.0f, 1e-4f);
    float fastest = 0.0f;
    // Speeding up to 3.5 at 8 takes 3.5 * 3.5 / 16 = 0.77 units and braking as much again, so the
    // 9 units leave room to reach full speed.
    for (int i = 0; i < 360; ++i) {
        Frames(1);
        fastest = std::max(fastest, agent->velocity().magnitude());
    }
    Vector3 p = agent->transform()->position();
    EXPECT_LE(agent->remainingDistance(), 1.0f + 1e-3f);
    EXPECT_GT(agent->remainingDistance(), 0.95f) << "it stops at the stopping distance, not short of it";
    // Destination 10 less the stopping distance of 1.
    EXPECT_NEAR(p.x, 9.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    EXPECT_LE(fastest, 3.5f + 1e-3f);
    EXPECT_GT(fastest, 3.4f);
    EXPECT_NEAR(agent->transform()->forward().x, 1.0f, 1e-3f) << "it turned to face the way it went";
}

TEST_F(Agents, SpeedsUpAtItsAcceleration) {
    NavMeshAgent* agent = Deer({0, 0, 0});
    agent->SetDestination({0, 0, 50});
    Seconds(0.25f);
    // 0.25 s at 8 gives 2.0. The cap of 3.5 is reached after 0.44 s, well before the second
    // reading.
    EXPECT_NEAR(agent->velocity().magnitude(), 8.0f * 0.25f, 0.15f);
    Seconds(1.0f);
    EXPECT_NEAR(agent->velocity().magnitude(), 3.5f, 1e-3f);
}

TEST_F(Agents, FollowsTheGroundHeightPlusItsBaseOffset) {
    GameObject* mound = GameObject::Create("mound");
    // Centre 0.25 and height 0.5 put the top at 0.5 over x 3 to 7. With the base offset of 0.1 the
    // agent stands at 0.6, although its destination has y = 0.
    mound->transform()->SetPosition({5, 0.25f, 0});
    mound->AddComponent<BoxCollider>(Vector3(4, 0.5f, 4));
    NavMeshAgent* agent = Deer({0, 0.1f, 0});
    agent->SetBaseOffset(0.1f);
    agent->SetDestination({5, 0, 0});
    Seconds(4.0f);
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, 0.6f, 1e-3f);
    agent->SetDestination({12, 0, 0});
    Seconds(4.0f);
    EXPECT_NEAR(agent->transform()->position().y, 0.1f, 1e-3f);
}

TEST_F(Agents, StoppingResettingAndWarping) {
    NavMeshAgent* agent = Deer({0, 0, 0});
    agent->SetDestination({20, 0, 0});
    Seconds(1.0f);
    agent->SetIsStopped(true);
    // Leaves time to brake, 3.5 / 8 = 0.44 s from full speed, before the resting position is
    // recorded.
    Seconds(1.0f);
    float stoppedAt = agent->transform()->position().x;
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(agent->transform()->position().x, stoppedAt);
    EXPECT_TRUE(agent->hasPath()) << "a stopped agent keeps its path";
    agent->SetIsStopped(false);
    Seconds(0.5f);
    EXPECT_GT(agent->transform()->position().x, stoppedAt);

    // Called while the agent is moving. The position read right after must still hold 0.5 s later,
    // so the speed has to go at once along with the path.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    float resetAt = agent->transform()->position().x;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(agent->transform()->position().x, resetAt);

    // Gives Warp a path to discard; if it survived, the agent would walk off from the new spot.
    agent->SetDestination({20, 0, 0});
    EXPECT_TRUE(agent->Warp({-5, 0, 3}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->transform()->position(), Vector3(-5, 0, 3));
    Seconds(0.5f);
    EXPECT_EQ(agent->transform()->position(), Vector3(-5, 0, 3));
}

TEST_F(Agents, WithoutUpdatePositionOnlyTheSimulationMoves) {
    NavMeshAgent* agent = Deer({0, 0, 0});
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    agent->SetDestination({0, 0, 10});
    Seconds(1.0f);
    EXPECT_EQ(agent->transform()->position(), Vector3::zero);
    EXPECT_EQ(agent->transform()->rotation(), Quaternion::identity);
    // The simulated position runs ahead in nextPosition, about 2.7 units in 1 s, while the
    // transform holds still.
    EXPECT_GT(agent->nextPosition().z, 1.0f);
    EXPECT_GT(agent->velocity().z, 1.0f);
}

TEST_F(Agents, ADestinationSetInUpdateMovesTheAgentThatFrame) {
    struct Chooser : Behaviour {
        // Has to be set before the first frame, because Update dereferences it.
        NavMeshAgent* agent = nullptr;
        void Update() override { agent->SetDestination({0, 0, 5}); }
    };
    NavMeshAgent* agent = Deer({0, 0, 0});
    agent->gameObject()->AddComponent<Chooser>()->agent = agent;
    // A single frame suffices when agents move after the Update callbacks; moving before them
    // would leave z at 0 until the next frame.
    Frames(1);
    EXPECT_GT(agent->transform()->position().z, 0.0f);
}
