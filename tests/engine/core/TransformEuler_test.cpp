/*
 * Checks that a transform remembers the Euler angles it was given, although the rotation itself is
 * a quaternion that can be named by several sets of angles. One table lists writes of other kinds
 * and says whether the remembered angles outlive them; where they do not, the angles are those
 * worked out from the rotation. A second table writes angles twice and checks when the second
 * write counts as a move for the transform, for the one below it and for the global clock. Each
 * case works on a new child, so nothing carries over from the case before.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TransformEuler : public hunt::test::EngineFixture {
protected:
    // A child of a turned parent, so that world and local writes differ.
    Transform* Child() {
        auto* parent = GameObject::Create("Parent")->transform();
        parent->SetPosition({1, 2, 3});
        parent->SetRotation(Quaternion::Euler(0, 40, 0));
        return GameObject::Create("Child", parent)->transform();
    }
};

// Stricter than comparing rotations: q and -q turn the same way but differ here, and so do 0 and
// -0.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
}

// Past 90 degrees on x the decomposition names the same rotation (180 - x, y + 180, z + 180).
const Vector3 kSteep{100, 30, 10};

} // namespace

TEST_F(TransformEuler, AnglesSetAreReadBackAsGivenUntilAnotherRotationWrite) {
    Transform* other = GameObject::Create("Other")->transform();
    other->SetRotation(Quaternion::Euler(10, 0, 0));
    struct Case {
        std::string name;
        std::function<void(Transform&)> write;
        bool keeps;
    };
    // What decides is whether the write sets the local rotation. Position, scale and a new parent
    // with the local pose kept leave it alone. Keeping the world pose under a new parent means
    // working out a new local rotation, so the angles are lost even though the object does not
    // turn in the world.
    const std::vector<Case> cases = {
        {"SetLocalPosition",
         [](Transform& t) {
             t.SetLocalPosition({0, 1, 0});
         },
         true},
        {"SetLocalScale",
         [](Transform& t) {
             t.SetLocalScale({2, 2, 2});
         },
         true},
        {"SetPosition",
         [](Transform& t) {
             t.SetPosition({5, 0, 0});
         },
         true},
        {"SetParent keeping the local pose", [&](Transform& t) { t.SetParent(other, false); }, true},
        {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(5, 6, 7)); }, false},
        {"SetRotation", [](Transform& t) { t.SetRotation(Quaternion::Euler(5, 6, 7)); }, false},
        {"SetEulerAngles",
         [](Transform& t) {
             t.SetEulerAngles({5, 6, 7});
         },
         false},
        {"SetPositionAndRotation", [](Transform& t) { t.SetPositionAndRotation({}, Quaternion::identity); },
         false},
        {"Rotate on its own axes", [](Transform& t) { t.Rotate(0, 15, 0); }, false},
        {"Rotate on the world's axes", [](Transform& t) { t.Rotate(0, 15, 0, Space::World); }, false},
        {"Rotate about an axis", [](Transform& t) { t.Rotate(Vector3::up, 15.0f); }, false},
        {"RotateAround", [](Transform& t) { t.RotateAround({}, Vector3::up, 15.0f); }, false},
        {"LookAt",
         [](Transform& t) {
             t.LookAt(Vector3{4, 0, 9});
         },
         false},
        {"SetForward",
         [](Transform& t) {
             t.SetForward({1, 0, 1});
         },
         false},
        {"SetUp",
         [](Transform& t) {
             t.SetUp({0, 1, 1});
         },
         false},
        {"SetRight",
         [](Transform& t) {
             t.SetRight({1, 1, 0});
         },
         false},
        {"SetParent keeping the world pose", [&](Transform& t) { t.SetParent(other, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Child();
        t->SetLocalEulerAngles(kSteep);
        ASSERT_TRUE(Vector3::Identical(t->localEulerAnglesAsSet(), kSteep));
        // For kSteep the decomposition gives x = 180 - 100 = 80. This shows that the two getters
        // differ before the write; if they agreed, the check after it could not tell kept angles
        // from dropped ones.
        ASSERT_NEAR(t->localEulerAngles().x, 80.0f, 1e-3f); // the other name of the same rotation
        c.write(*t);
        if (c.keeps) {
            EXPECT_TRUE(Vector3::Identical(t->localEulerAnglesAsSet(), kSteep));
        } else {
            EXPECT_TRUE(Vector3::Identical(t->localEulerAnglesAsSet(), t->localEulerAngles()));
        }
    }
    // Never set through Euler angles: the decomposition.
    Transform* fresh = Child();
    EXPECT_TRUE(Vector3::Identical(fresh->localEulerAnglesAsSet(), fresh->localEulerAngles()));
}

TEST_F(TransformEuler, TheSameAnglesAgainLeaveThePoseAndVersionsAsTheyAre) {
    auto nothing = [](Transform&) {};
    // The first angles are set, between runs, then the second angles are set; moves says whether
    // that last write must raise the versions and the clock.
    struct Case {
        std::string name;
        Vector3 first;
        std::function<void(Transform&)> between;
        Vector3 second;
        bool moves;
    };
    // A repeat is skipped only if the angles are the same to the bit and still in force: -0 for 0
    // counts as new, and after a rotation by code the same angles must be written again to bring
    // the old pose back.
    const std::vector<Case> cases = {
        {"the same angles", kSteep, nothing, kSteep, false},
        {"another angle", kSteep, nothing, {101, 30, 10}, true},
        {"-0 for 0", {100, 30, 0}, nothing, {100, 30, -0.0f}, true},
        {"the same angles after a rotation by code", kSteep,
         [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, kSteep, true},
        {"the same angles after a world rotation", kSteep,
         [](Transform& t) { t.SetRotation(Quaternion::identity); }, kSteep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Child();
        Transform* below = GameObject::Create("Grandchild", t)->transform();
        t->SetLocalEulerAngles(c.first);
        c.between(*t);
        // Taken after between has run, so that only the second angle write can account for a
        // difference.
        unsigned long long version = t->version();
        unsigned long long belowVersion = below->version();
        unsigned long long clock = Transform::clock();
        // Cleared because the writes above may have set it; what is read below then comes from the
        // second write alone.
        t->SetHasChanged(false);
        t->SetLocalEulerAngles(c.second);
        EXPECT_TRUE(t->hasChanged()); // every write says so, as before
        EXPECT_EQ(t->version() != version, c.moves);
        // A move must reach the transform below, and a skipped write must not disturb it.
        EXPECT_EQ(below->version() != belowVersion, c.moves);
        EXPECT_EQ(Transform::clock() != clock, c.moves);
        EXPECT_TRUE(Vector3::Identical(t->localEulerAnglesAsSet(), c.second));
        // Holds for skipped writes as well: the rotation left in place must be the very one that a
        // full write would have produced.
        EXPECT_TRUE(SameBits(t->localRotation(), Quaternion::Euler(c.second).normalized()));
    }
}
