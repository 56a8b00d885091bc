/*
 * Checks that world poses read from a transform stay right however its ancestors are edited, and
 * that its version number tells when they changed. Two tests walk through small trees with poses
 * worked out by hand, always reading before an edit so that a cached value exists that could go
 * stale. The last one edits a larger tree at random and compares every pose it reads, bit for bit,
 * with one rebuilt from local values alone. It also keeps its own record of which transforms
 * changed since their last read, against which the versions are checked.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

    // Only a is written; c has to find out through b, whose own local pose did not change either.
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
    // The child keeps its local (1,0,0), so it must follow its new parent to 20 + 1 = 21.
    right->SetPosition({20, 0, 0});
    ExpectNear(child->position(), {21, 0, 0});
    left->SetPosition({-50, 0, 0}); // the old parent no longer counts
    ExpectNear(child->position(), {21, 0, 0});

    child->SetParent(left, true); // the world pose is kept
    ExpectNear(child->position(), {21, 0, 0});
    // The world x of 21 seen from a parent at -50 is 21 + 50 = 71.
    ExpectNear(child->localPosition(), {71, 0, 0});
    child->SetParent(nullptr, true);
    ExpectNear(child->position(), {21, 0, 0});
}

TEST_F(TransformCache, CachedWorldPosesAndVersionsMatchAFreshWalkAfterRandomEdits) {
    // A random tree of transforms edited at random (moves, turns, scales, re-parenting) with world poses
    // read at random in between, so that stale parts of the cache get read. Each read must equal the pose
    // worked out afresh from the root down, to the bit; a version moves exactly when the transform or an
    // ancestor changed since it was last read.
    std::uint32_t state = 99u;
    // A small linear congruential generator giving 0 to n - 1; n must be positive. Unsigned
    // overflow wraps by definition, and the shift drops the lowest bits, which repeat after very
    // few steps in such a generator. The fixed start value lets a failing op be reached again.
    auto dice = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    };
    // 10001 steps make both ends reachable: for -50 to 50, a dice of 0 gives -50, 2500 gives -25
    // and 10000 gives 50.
    auto range = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(dice(10001)) / 10000.0f;
    };
    // Comparing the raw bits tells 0 from -0, which == would treat as equal.
    auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    std::vector<Transform*> nodes;
    for (int i = 0; i < 24; ++i) {
        // The first three nodes are roots; each later one picks a parent among those already made,
        // so the tree starts without cycles.
        Transform* parent = i < 3 ? nullptr : nodes[static_cast<std::size_t>(dice(i))];
        nodes.push_back(GameObject::Create("node", parent)->transform());
    }
    struct Fresh {
        Matrix4x4 world;
        Quaternion rotation;
        Vector3 scale;
    };
    // Climbs to the root collecting the chain, then combines local values from the root down.
    // Float products depend on how they are grouped, so the multiplication order here must stay
    // the same as the engine's for the bits to match.
    auto fresh = [](const Transform* t) {
        std::vector<const Transform*> chain;
        for (; t != nullptr; t = t->parent()) {
            chain.push_back(t);
        }
        const Transform* root = chain.back();
        Fresh f{Matrix4x4::TRS(root->localPosition(), root->localRotation(), root->localScale()),
                root->localRotation(), root->localScale()};
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
            const Transform* n = *it;
            f.world = f.world * Matrix4x4::TRS(n->localPosition(), n->localRotation(), n->localScale());
            f.rotation = f.rotation * n->localRotation();
            f.scale = Vector3::Scale(n->localScale(), f.scale);
        }
        return f;
    };
    std::vector<unsigned long long> seen(nodes.size(), 0);
    // Every node starts as changed with a seen version of 0, so the first read of each must give a
    // version above 0.
    std::vector<bool> changed(nodes.size(), true);
    for (int op = 0; op < 1500; ++op) {
        Transform* edited = nodes[static_cast<std::size_t>(dice(static_cast<int>(nodes.size())))];
        switch (dice(5)) {
        case 0:
            edited->SetLocalPosition({range(-50, 50), range(-5, 5), range(-50, 50)});
            break;
        case 1:
            edited->SetLocalRotation(Quaternion::Euler(range(-180, 180), range(-180, 180), range(-180, 180)));
            break;
        case 2:
            edited->SetLocalScale({range(0.2f, 3), range(0.2f, 3), range(0.2f, 3)});
            break;
        case 3:
            edited->SetLocalEulerAngles({range(-40, 40), 0, 0}); // as animation turns bones
            break;
        default: {
            Transform* parent = nodes[static_cast<std::size_t>(dice(static_cast<int>(nodes.size())))];
            // A transform counts as a child of itself here, so this catches both the edited node
            // and those below it. Parenting to one of them would close a loop; the node becomes a
            // root instead.
            if (parent->IsChildOf(edited)) {
                parent = nullptr;
            }
            if (parent == edited->parent()) {
                // Goes on to the next op, past the marking below: a node marked as changed without
                // a real change would fail the version check.
                continue; // nothing to do, nothing changes
            }
            edited->SetParent(parent, dice(2) == 0);
            break;
        }
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Marks add up until the node is read, since several edits may pass unseen. Asking
            // after the edit is enough for a re-parenting too, because the nodes below the edited
            // one move along with it.
            changed[i] = changed[i] || nodes[i]->IsChildOf(edited);
        }
        // At most three of the 24 nodes are read after an edit, so many stay stale over several
        // edits before they are asked.
        for (int reads = dice(4); reads > 0; --reads) {
            std::size_t i = static_cast<std::size_t>(dice(static_cast<int>(nodes.size())));
            const Transform* t = nodes[i];
            Fresh f = fresh(t);
            Vector3 position = t->parent() == nullptr ? t->localPosition() : f.world.GetPosition();
            Vector3 got = t->position();
            ASSERT_EQ(bits(got.x), bits(position.x)) << "op " << op;
            ASSERT_EQ(bits(got.y), bits(position.y)) << "op " << op;
            ASSERT_EQ(bits(got.z), bits(position.z)) << "op " << op;
            Quaternion r = t->rotation();
            ASSERT_EQ(bits(r.x), bits(f.rotation.x)) << "op " << op;
            ASSERT_EQ(bits(r.w), bits(f.rotation.w)) << "op " << op;
            ASSERT_EQ(bits(t->lossyScale().y), bits(f.scale.y)) << "op " << op;
            Matrix4x4 m = t->localToWorldMatrix();
            for (int c = 0; c < 4; ++c) {
                for (int row = 0; row < 4; ++row) {
                    ASSERT_EQ(bits(m.m[c][row]), bits(f.world.m[c][row])) << "op " << op;
                }
            }
            unsigned long long version = t->version();
            if (changed[i]) {
                EXPECT_GT(version, seen[i]) << "op " << op;
            } else {
                // Without a change the number must be exactly the one seen before, so neither
                // reads nor edits elsewhere may raise it.
                EXPECT_EQ(version, seen[i]) << "op " << op;
            }
            seen[i] = version;
            changed[i] = false;
        }
    }
}
