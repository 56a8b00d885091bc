/*
 * Checks how BoneColliders turns chains of bone transforms into capsule colliders. Most tests
 * place bones in world space, list them in one of the tool's named chains, run CreateBoneCollider
 * and read the capsules back from the bones' objects. The axis test skips the chains and hands one
 * span straight to the static BuildCollider. Chains, type, width and overLap stay on the tool
 * between builds, so a test that builds repeatedly has to set or empty them itself.
 */
#include "ai/BoneColliders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::CapsuleCollider;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using KorvelScripts::BoneColliders;

// A skeleton root holding the tool, and bones placed in world space.
class BoneCollidersTest : public hunt::test::EngineFixture {
protected:
    BoneCollidersTest() { tool_ = GameObject::Create("Skeleton")->AddComponent<BoneColliders>(); }

    // Bones are siblings under the tool's object, not nested in one another, so placing one does
    // not drag another along. The euler angles are in degrees.
    Transform* Bone(const char* name, const Vector3& position, const Vector3& euler = Vector3::zero) {
        GameObject* go = GameObject::Create(name, tool_->transform());
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(engine::Quaternion::Euler(euler.x, euler.y, euler.z));
        return go->transform();
    }
    // Counts capsules instead of asking whether one exists, so a repeated build that added a
    // second one would show up as 2.
    static int Capsules(const Transform* t) {
        return static_cast<int>(t->gameObject()->GetComponents<CapsuleCollider>().size());
    }

    BoneColliders* tool_;
};

TEST_F(BoneCollidersTest, AChainOfNBonesBuildsNMinusOneCapsules) {
    // Three bones give two spans, hip to knee and knee to ankle. Each capsule sits on the bone
    // that starts its span.
    Transform* hip = Bone("Hip", {0, 1, 0});
    Transform* knee = Bone("Knee", {0, 0.5f, 0});
    Transform* ankle = Bone("Ankle", {0, 0, 0});
    Transform* head = Bone("Head", {0, 2, 0});
    tool_->Bones.LeftLeg = {hip, knee, ankle};
    tool_->Bones.Head = {head};
    tool_->CreateBoneCollider();
    EXPECT_EQ(Capsules(hip), 1);
    EXPECT_EQ(Capsules(knee), 1);
    EXPECT_EQ(Capsules(ankle), 0) << "the last bone has no successor";
    EXPECT_EQ(Capsules(head), 0) << "a chain of one bone builds nothing";
    tool_->CreateBoneCollider();
    EXPECT_EQ(Capsules(hip), 1) << "a second build reuses the bone's capsule";
}

TEST_F(BoneCollidersTest, TheCapsuleLiesAlongTheBoneAxisThatBestFollowsTheSpan) {
    struct Case {
        const char* what;
        Vector3 euler;
        Vector3 next;
        int axis;
    };
    // Axis 0 is the bone's own x, 1 its y and 2 its z. The largest component of the span by size
    // wins, whatever its sign: (-1, 0.3, 0.2) gives x. The span is judged in the bone's space, so
    // after a quarter turn about up, world x runs along the bone's z and the answer is 2.
    const Case cases[] = {
        {"down a plain bone", {0, 0, 0}, {0, -1, 0}, 1},
        {"forward", {0, 0, 0}, {0.2f, 0.1f, 1}, 2},
        {"sideways", {0, 0, 0}, {-1, 0.3f, 0.2f}, 0},
        {"forward of a bone turned a quarter about up", {0, 90, 0}, {1, 0, 0}, 2},
        {"a tie between right and up goes to x", {0, 0, 0}, {1, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for every case, so the capsule found below cannot come from an earlier one.
        Transform* bone = Bone("Bone", {0, 1, 0}, c.euler);
        BoneColliders::BuildCollider(bone, bone->position(), bone->position() + c.next,
                                     BoneColliders::ColliderType::Capsule, 0.0f, 0.1f, Vector3::zero);
        auto* capsule = bone->gameObject()->GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(capsule->direction(), c.axis);
        EXPECT_FLOAT_EQ(capsule->radius(), 0.1f);
        // The centre is stored in the bone's space and has to be brought to world space before
        // comparing. For the turned bone at (0, 1, 0) with span (1, 0, 0), the expected middle is
        // (0.5, 1, 0).
        const Vector3 mid = bone->TransformPoint(capsule->center());
        EXPECT_NEAR((mid - (bone->position() + c.next * 0.5f)).magnitude(), 0.0f, 1e-4f)
            << "centred on the span";
    }
}

TEST_F(BoneCollidersTest, OverLapLengthensTheCapsuleWithinItsClamp) {
    struct Case {
        float overLap;
        float factor;
    };
    // The factor is 1 + overLap, with overLap held between -2 and 4: 0.5 gives 1.5, 9 counts as 4
    // and gives 5, and -3 counts as -2 and gives -1.
    const Case cases[] = {{0.0f, 1.0f}, {0.5f, 1.5f}, {-0.5f, 0.5f},
                          {4.0f, 5.0f}, {9.0f, 5.0f}, {-3.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overLap);
        Transform* a = Bone("A", {0, 0, 0});
        Transform* b = Bone("B", {0, 0, 2});
        tool_->ResetBoneArrays();
        tool_->Bones.Tail = {a, b};
        tool_->overLap = c.overLap;
        tool_->width = 0.25f;
        tool_->CreateBoneCollider();
        auto* capsule = a->gameObject()->GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        // The bones are 2 apart, so an overLap of 0.5 makes the height 3. The radius is the tool's
        // width, untouched by the overlap.
        EXPECT_FLOAT_EQ(capsule->height(), 2.0f * c.factor);
        EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
    }
}

TEST_F(BoneCollidersTest, OnlyTheCapsuleTypeBuildsAndResetEmptiesEveryChain) {
    Transform* a = Bone("A", {0, 0, 0});
    Transform* b = Bone("B", {0, 1, 0});
    tool_->Bones.Torso = {a, b};
    // The reversed chain gives b a successor too, so with the capsule type both bones would get a
    // collider.
    tool_->Bones.Other = {b, a};
    tool_->type = BoneColliders::ColliderType::Box;
    tool_->CreateBoneCollider();
    EXPECT_EQ(Capsules(a), 0);
    EXPECT_EQ(Capsules(b), 0);
    tool_->ResetBoneArrays();
    EXPECT_TRUE(tool_->Bones.Torso.empty());
    EXPECT_TRUE(tool_->Bones.Other.empty());
    // The type goes back to Capsule before the last build, so a count of 0 can only come from the
    // emptied chains and not from the type.
    tool_->type = BoneColliders::ColliderType::Capsule;
    tool_->CreateBoneCollider();
    EXPECT_EQ(Capsules(a), 0) << "nothing left to build on";
}

} // namespace
