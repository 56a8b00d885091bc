/*
 * Checks a flock of birds through its three states: circling above its own position, fleeing when
 * scared, and returning to the circle. MakeFlock sets a flock up and runs one frame, after which
 * its birds can be counted and measured. Scares reach one flock through Scare or the active ones
 * through the static ScareAll. The tests then step time against scareDuration and compare bird
 * positions with the points the flock gives for its circle.
 */
#include "engine/sdk/FlockController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class FlockControllerTests : public hunt::test::EngineFixture {
protected:
    // birdCount is set before the frame runs, and callers may ask for birds as soon as this
    // returns.
    FlockController* MakeFlock(const Vector3& at, int birds) {
        GameObject* go = GameObject::Create("Flock");
        go->transform()->SetPosition(at);
        auto* flock = go->AddComponent<FlockController>();
        flock->birdCount = birds;
        Frames(1);
        return flock;
    }
    // Near zero while bird i is on its circle, because CirclePoint gives the place where the flock
    // wants that bird now.
    static float DistanceFromCircle(const FlockController& flock, int i) {
        return Vector3::Distance(flock.bird(i)->transform()->position(), flock.CirclePoint(i));
    }
};

TEST_F(FlockControllerTests, BirdsCircleAboveTheFlockUntilScared) {
    FlockController* flock = MakeFlock({10.0f, 0.0f, 0.0f}, 4);
    ASSERT_EQ(flock->count(), 4);
    Frames(30);
    for (int i = 0; i < flock->count(); ++i) {
        EXPECT_EQ(flock->state(i), FlockController::BirdState::Circling);
        Vector3 at = flock->bird(i)->transform()->position();
        EXPECT_NEAR(at.y, 6.0f, 1e-4f);
        // Height is left out of both points, so this measures the radius alone: 8 units around the
        // flock's x of 10, with the birds 6 units up.
        EXPECT_NEAR(Vector3::Distance({at.x, 0.0f, at.z}, {10.0f, 0.0f, 0.0f}), 8.0f, 1e-3f);
        EXPECT_LT(DistanceFromCircle(*flock, i), 1e-3f);
    }
}

TEST_F(FlockControllerTests, ScareAllSendsEveryBirdOfEveryActiveFlockUpAndAway) {
    FlockController* near = MakeFlock({0.0f, 0.0f, 0.0f}, 3);
    FlockController* far = MakeFlock({100.0f, 0.0f, 0.0f}, 2);
    FlockController* asleep = MakeFlock({-100.0f, 0.0f, 0.0f}, 2);
    // Switched off after its first frame, so it has birds that could flee and the zero below is
    // not due to an empty flock.
    asleep->SetEnabled(false);

    FlockController::ScareAll();
    EXPECT_EQ(near->fleeingCount(), 3);
    EXPECT_EQ(far->fleeingCount(), 2);
    EXPECT_EQ(asleep->fleeingCount(), 0) << "a switched-off flock is not told";

    Vector3 before = near->bird(0)->transform()->position();
    Seconds(1.0f);
    Vector3 after = near->bird(0)->transform()->position();
    EXPECT_GT(after.y, before.y + 5.0f) << "it climbs";
    // The flock stands at the origin, so the bird's position is also its offset from the centre.
    // With y dropped, more than 13 means over 5 units outwards from the radius of 8 within one
    // second.
    Vector3 out = after - Vector3::zero;
    out.y = 0.0f;
    EXPECT_GT(out.magnitude(), 8.0f + 5.0f) << "and leaves the circle outwards";
}

TEST_F(FlockControllerTests, ScaredBirdsComeBackAndCircleAgain) {
    FlockController* flock = MakeFlock({0.0f, 0.0f, 0.0f}, 2);
    flock->scareDuration = 1.0f;
    flock->Scare();
    Seconds(0.9f);
    EXPECT_EQ(flock->state(0), FlockController::BirdState::Fleeing);
    // 0.9 + 0.2 = 1.1 seconds, just past the scareDuration of 1, so the bird has turned back but
    // is not yet on its circle.
    Seconds(0.2f);
    EXPECT_EQ(flock->state(0), FlockController::BirdState::Returning);
    Seconds(3.0f);
    for (int i = 0; i < flock->count(); ++i) {
        EXPECT_EQ(flock->state(i), FlockController::BirdState::Circling);
        EXPECT_LT(DistanceFromCircle(*flock, i), 1e-3f);
    }
}

TEST_F(FlockControllerTests, AScareWhileFleeingRestartsTheFlightAndLostBirdsAreSkipped) {
    FlockController* flock = MakeFlock({0.0f, 0.0f, 0.0f}, 2);
    flock->scareDuration = 1.0f;
    flock->Scare();
    Seconds(0.8f);
    flock->Scare();
    // 1.6 seconds after the first scare but 0.8 after the second; the bird would be returning if
    // the first one still counted.
    Seconds(0.8f);
    EXPECT_EQ(flock->state(0), FlockController::BirdState::Fleeing) << "the second scare counts afresh";

    // Destroyed behind the flock's back: bird(1) must read as false from then on, while bird 0
    // still flees and returns.
    Object::DestroyImmediate(flock->bird(1).get());
    FlockController::ScareAll();
    Seconds(5.0f);
    EXPECT_FALSE(flock->bird(1));
    EXPECT_EQ(flock->state(0), FlockController::BirdState::Circling);
}

TEST_F(FlockControllerTests, BirdsAreMadeFromTheBirdModelWhenOneIsSet) {
    Prefabs::Register("Test_Bird", [] { return GameObject::Create("Test_Bird"); });
    // Built by hand instead of through MakeFlock, since birdPrefab has to be set before the first
    // frame.
    GameObject* go = GameObject::Create("Flock");
    auto* flock = go->AddComponent<FlockController>();
    flock->birdCount = 2;
    flock->birdPrefab = Prefab("Test_Bird");
    Frames(1);
    ASSERT_EQ(flock->count(), 2);
    EXPECT_EQ(flock->bird(0)->name(), "Test_Bird(Clone)");
    EXPECT_EQ(flock->bird(0)->transform()->parent(), go->transform());
}

} // namespace
