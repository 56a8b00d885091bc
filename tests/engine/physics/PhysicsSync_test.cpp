#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class PhysicsSync : public hunt::test::EngineFixture {
protected:
    // The object a downward ray from high above `x` (at z = 0) hits first, or nullptr.
    static GameObject* HitBelow(float x) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 100.0f)) {
            return nullptr;
        }
        return hit.collider->gameObject();
    }
    // The same from high above (x, z).
    static GameObject* HitBelowAt(float x, float z) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 50.0f, z}, {0.0f, -1.0f, 0.0f}, hit, 100.0f)) {
            return nullptr;
        }
        return hit.collider->gameObject();
    }
};

} // namespace

TEST_F(PhysicsSync, ACollidersMovesReachTheWorldWhetherItOrAnAncestorMoved) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* box = GameObject::Create("box", holder->transform());
    box->AddComponent<BoxCollider>();
    Frames(2);
    ASSERT_EQ(HitBelow(0.0f), box);

    box->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(HitBelow(0.0f), nullptr);
    EXPECT_EQ(HitBelow(10.0f), box);

    holder->transform()->SetPosition({10.0f, 0.0f, 0.0f}); // the box is now at 20
    Frames(2);
    EXPECT_EQ(HitBelow(10.0f), nullptr);
    EXPECT_EQ(HitBelow(20.0f), box);
    Frames(5); // nothing moves: the world keeps what it has
    EXPECT_EQ(HitBelow(20.0f), box);
}

TEST_F(PhysicsSync, AColliderReparentedUnderABodyMovesWithItAndStaysWhereLeft) {
    GameObject* body = GameObject::Create("body");
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    GameObject* part = GameObject::Create("part");
    part->AddComponent<BoxCollider>();
    Frames(2);

    part->transform()->SetParent(body->transform());
    body->transform()->SetPosition({-10.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(HitBelow(0.0f), nullptr);
    GameObject* hit = HitBelow(-10.0f);
    EXPECT_TRUE(hit == part || hit == body) << (hit != nullptr ? hit->name() : "nothing");

    part->transform()->SetParent(nullptr);
    body->transform()->SetPosition({-30.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(HitBelow(-10.0f), part); // left behind, on its own
    EXPECT_EQ(HitBelow(-30.0f), nullptr);
}

TEST_F(PhysicsSync, BonesOnAMovingBodyAreHitWhereTheyAreAfterEachStep) {
    // A kinematic body with a box on a bone two levels down, moved the ways a creature moves: the body
    // alone, the bone alone, both in one step, the body turned, and nothing at all.
    GameObject* body = GameObject::Create("body");
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    Transform* hip = GameObject::Create("hip", body->transform())->transform();
    GameObject* bone = GameObject::Create("bone", hip);
    bone->AddComponent<BoxCollider>();
    Frames(2);
    ASSERT_EQ(HitBelow(0.0f), bone);

    struct Case {
        const char* what;
        Vector3 bodyAt;
        float bodyYaw;
        Vector3 boneAt; // local to the hip
        float expectedX;
    };
    const Case cases[] = {
        {"body moved", {10.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}, 10.0f},
        {"bone moved", {10.0f, 0.0f, 0.0f}, 0.0f, {5.0f, 0.0f, 0.0f}, 15.0f},
        {"both moved", {-10.0f, 0.0f, 0.0f}, 0.0f, {-4.0f, 0.0f, 0.0f}, -14.0f},
        {"body turned", {-10.0f, 0.0f, 0.0f}, 180.0f, {-4.0f, 0.0f, 0.0f}, -6.0f},
        {"nothing moved", {-10.0f, 0.0f, 0.0f}, 180.0f, {-4.0f, 0.0f, 0.0f}, -6.0f},
        {"turned back, bone moved", {-10.0f, 0.0f, 0.0f}, 0.0f, {3.0f, 0.0f, 0.0f}, -7.0f},
    };
    for (const Case& c : cases) {
        body->transform()->SetPositionAndRotation(c.bodyAt, Quaternion::Euler(0.0f, c.bodyYaw, 0.0f));
        bone->transform()->SetLocalPosition(c.boneAt);
        Frames(2);
        EXPECT_EQ(HitBelow(c.expectedX), bone) << c.what;
        EXPECT_EQ(HitBelow(c.expectedX + 2.5f), nullptr) << c.what;
        EXPECT_EQ(HitBelow(c.expectedX - 2.5f), nullptr) << c.what;
    }
}

TEST_F(PhysicsSync, ABoneTurnedInPlaceOnABodyIsHitAlongItsNewAxisEveryTime) {
    // A long box on a bone that only turns (its origin stays put): each turn must reach the body's
    // compound, also a turn back to where it was two steps ago, one right after the box was resized and
    // one after a hit zone ahead of it in the compound went away (the compound's children move up).
    GameObject* body = GameObject::Create("body");
    Rigidbody* rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    body->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Transform* hip = GameObject::Create("hip", body->transform())->transform();
    GameObject* sibling = GameObject::Create("sibling", hip);
    sibling->transform()->SetLocalPosition({-20.0f, 0.0f, 0.0f});
    auto* siblingBox = sibling->AddComponent<BoxCollider>();
    GameObject* bone = GameObject::Create("bone", hip);
    auto* box = bone->AddComponent<BoxCollider>(Vector3(8.0f, 1.0f, 1.0f));
    Frames(2);

    // The box reaches 4 along its own x: a ray at x = 3 hits it lying along x, one at z = 3 along z.
    auto along = [](float yaw) {
        bool x = HitBelowAt(3.0f, 0.0f) != nullptr;
        bool z = HitBelowAt(0.0f, 3.0f) != nullptr;
        return yaw == 0.0f ? x && !z : !x && z;
    };
    struct Case {
        const char* what;
        float yaw;
        bool resize;      // the box is resized (and its body's compound rebuilt) a step before the turn
        bool dropSibling; // the sibling's hit zone is switched off a step before the turn
        float firstTurn;  // another turn made in the same frame before the last one, when not negative
    };
    const Case cases[] = {
        {"lying along x", 0.0f, false, false, -1.0f},
        {"turned onto z", 90.0f, false, false, -1.0f},
        {"turned back onto x", 0.0f, false, false, -1.0f},
        {"turned onto z again", 90.0f, false, false, -1.0f},
        {"turned twice between steps", 0.0f, false, false, 90.0f},
        {"resized, then turned", 90.0f, true, false, -1.0f},
        {"turned back after the resize", 0.0f, false, false, -1.0f},
        {"turned onto z once the sibling went", 90.0f, false, true, -1.0f},
        {"turned back onto x without the sibling", 0.0f, false, false, -1.0f},
    };
    for (const Case& c : cases) {
        if (c.resize) {
            box->SetSize({8.0f, 1.2f, 1.0f});
            Frames(2);
            ASSERT_TRUE(along(0.0f)) << c.what;
        }
        if (c.dropSibling) {
            siblingBox->SetEnabled(false);
            Frames(2);
            ASSERT_TRUE(along(0.0f)) << c.what;
        }
        if (c.firstTurn >= 0.0f) {
            bone->transform()->SetLocalRotation(Quaternion::Euler(0.0f, c.firstTurn, 0.0f));
        }
        bone->transform()->SetLocalRotation(Quaternion::Euler(0.0f, c.yaw, 0.0f));
        Frames(2);
        EXPECT_TRUE(along(c.yaw)) << c.what;
    }
}

TEST_F(PhysicsSync, CollidersSharingAnObjectFollowItTogetherAndOnTheirOwnOnceOneLeaves) {
    GameObject* rock = GameObject::Create("rock");
    auto* near = rock->AddComponent<BoxCollider>(Vector3::one, Vector3{0, 0, 0});
    auto* far = rock->AddComponent<BoxCollider>(Vector3::one, Vector3{0, 0, 3});
    Frames(2);
    // Which of the two stand at `x`: the near one hit at z = 0, the far one at z = 3.
    auto standing = [&](float x) {
        return std::string(HitBelowAt(x, 0.0f) == rock ? "near" : "-") +
               (HitBelowAt(x, 3.0f) == rock ? "far" : "-");
    };
    ASSERT_EQ(standing(0.0f), "nearfar");

    struct Step {
        BoxCollider* toggled; // switched on or off before the move (nullptr: none)
        bool enable;
        float x;              // where the rock then goes
        const char* expected; // what stands there after the move
    };
    const Step steps[] = {
        {nullptr, false, 10.0f, "nearfar"}, {far, false, 20.0f, "near-"}, // the last one in leaves
        {far, true, 30.0f, "nearfar"},      {near, false, 40.0f, "-far"}, // an earlier one leaves
        {near, true, 50.0f, "nearfar"},
    };
    for (const Step& s : steps) {
        if (s.toggled != nullptr) {
            s.toggled->SetEnabled(s.enable);
        }
        rock->transform()->SetPosition({s.x, 0.0f, 0.0f});
        (void)rock->transform()->position(); // read between the move and the step: the next move counts too
        Frames(2);
        EXPECT_EQ(standing(s.x), s.expected) << "at " << s.x;
        EXPECT_EQ(standing(s.x - 10.0f), "--") << "left behind at " << s.x - 10.0f;
    }
}
