#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TransformCache : public hunt::test::EngineFixture {};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST_F(TransformCache, WorldPosesFollowEveryChangeAboveOnceRead) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    Transform* c = GameObject::Create("c", b)->transform();
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->position(), {0, 0, 1}); // read: every level cached
    unsigned long long before = c->version();

    a->SetLocalPosition({5, 0, 0});
    ExpectNear(c->position(), {5, 0, 1});
    EXPECT_GT(c->version(), before);

    b->SetLocalRotation(Quaternion::Euler(0, 90, 0)); // c's forward offset turns to +x
    ExpectNear(c->position(), {6, 0, 0});
    a->SetLocalScale({2, 2, 2});
    ExpectNear(c->position(), {7, 0, 0}); // scaled about a, which stays at x = 5
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(c->forward(), {1, 0, 0});
}

TEST_F(TransformCache, ReparentingRefreshesTheChildsWorldPose) {
    Transform* left = GameObject::Create("left")->transform();
    Transform* right = GameObject::Create("right")->transform();
    left->SetPosition({-10, 0, 0});
    right->SetPosition({10, 0, 0});
    Transform* child = GameObject::Create("child", left)->transform();
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(child->position(), {-9, 0, 0});

    child->SetParent(right, false); // the local pose is kept
    ExpectNear(child->position(), {11, 0, 0});
    right->SetPosition({20, 0, 0});
    ExpectNear(child->position(), {21, 0, 0});
    left->SetPosition({-50, 0, 0}); // the old parent no longer counts
    ExpectNear(child->position(), {21, 0, 0});

    child->SetParent(left, true); // the world pose is kept
    ExpectNear(child->position(), {21, 0, 0});
    ExpectNear(child->localPosition(), {71, 0, 0});
    child->SetParent(nullptr, true);
    ExpectNear(child->position(), {21, 0, 0});
}
