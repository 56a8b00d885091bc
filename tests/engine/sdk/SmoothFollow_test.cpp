/*
 * Checks that a follower comes to rest behind and above its target while facing it, and stays put
 * without one. Distance and height are static and so shared by all followers, which is why they
 * are set before each case and put back when a test ends.
 */
#include "engine/sdk/SmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class SmoothFollowTest : public hunt::test::EngineFixture {
protected:
    // The statics outlive the fixture, so without this a later test would start with the last
    // case's 5 and 10.
    ~SmoothFollowTest() override {
        engine::SmoothFollow::distance = 10.0f;
        engine::SmoothFollow::height = 5.0f;
    }
};

TEST_F(SmoothFollowTest, TheFollowerSettlesBehindAndAboveItsTargetAndLooksAtIt) {
    // The target stands at (3, 1, 4). Facing +Z, the follower should rest at (3, 6, -6); facing
    // +X, at (-2, 11, 4).
    const struct {
        const char* why;
        float distance, height, heading;
    } cases[] = {
        {"the shared defaults, target facing +Z", 10.0f, 5.0f, 0.0f},
        {"a nearer, higher follow of a target facing +X", 5.0f, 10.0f, 90.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine::SmoothFollow::distance = c.distance;
        engine::SmoothFollow::height = c.height;
        auto* target = engine::GameObject::Create("Target")->transform();
        target->SetPositionAndRotation({3.0f, 1.0f, 4.0f}, engine::Quaternion::Euler(0.0f, c.heading, 0.0f));
        auto* follower = engine::GameObject::Create("Follower")->AddComponent<engine::SmoothFollow>();
        follower->target = target;
        // The follower eases towards its place, so it gets ten seconds to come within 0.01 units.
        Seconds(10.0f);
        Vector3 behind = target->position() - target->forward() * c.distance + Vector3(0.0f, c.height, 0.0f);
        EXPECT_LT(Vector3::Distance(follower->transform()->position(), behind), 0.01f);
        Vector3 toTarget = (target->position() - follower->transform()->position()).normalized();
        // The dot product of two unit vectors is the cosine of their angle; 0.9999 allows less
        // than one degree.
        EXPECT_GT(Vector3::Dot(follower->transform()->forward(), toTarget), 0.9999f);
        engine::Object::DestroyImmediate(follower->gameObject());
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(SmoothFollowTest, WithoutATargetNothingMoves) {
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<engine::SmoothFollow>();
    follower->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    Frames(10);
    EXPECT_EQ(follower->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
}

} // namespace
