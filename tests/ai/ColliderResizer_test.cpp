/*
 * Checks that ColliderResizer scales the colliders below its object by a factor and can undo it by
 * dividing. The fixture builds a small creature with a sphere, a capsule, a box and an inactive
 * box, and the tests set a factor on the tool, run it and read the colliders back. Objects named
 * as body parts are hit zones, whose local position scales along with the collider; other objects
 * keep their place.
 */
#include "ai/ColliderResizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::ColliderResizer;

// A root with the tool, a hit-zone object per collider kind and a plain box elsewhere.
class ColliderResizerTest : public hunt::test::EngineFixture {
protected:
    // The "_BodyPart" ending marks a hit zone. Chest lacks it, so its box should change size
    // without moving, while Hidden has it but is inactive and should not change at all.
    ColliderResizerTest() {
        GameObject* root = GameObject::Create("Creature");
        resizer_ = root->AddComponent<ColliderResizer>();
        GameObject* head = GameObject::Create("Head_BodyPart", root->transform());
        head->transform()->SetLocalPosition({0, 2, 1});
        sphere_ = head->AddComponent<engine::SphereCollider>(0.3f, Vector3(0, 0.1f, 0));
        GameObject* leg = GameObject::Create("Leg_BodyPart", root->transform());
        leg->transform()->SetLocalPosition({0.5f, 0.5f, 0});
        capsule_ = leg->AddComponent<engine::CapsuleCollider>(0.1f, 1.0f, 1, Vector3(0, -0.4f, 0));
        GameObject* chest = GameObject::Create("Chest", root->transform());
        chest->transform()->SetLocalPosition({0, 1, 0});
        box_ = chest->AddComponent<engine::BoxCollider>(Vector3(1, 0.8f, 2));
        box_->SetCenter({0, 0.2f, 0});
        GameObject* hidden = GameObject::Create("Hidden_BodyPart", root->transform());
        hidden->SetActive(false);
        hiddenBox_ = hidden->AddComponent<engine::BoxCollider>(Vector3(1, 1, 1));
    }

    ColliderResizer* resizer_;
    engine::SphereCollider* sphere_;
    engine::CapsuleCollider* capsule_;
    engine::BoxCollider* box_;
    engine::BoxCollider* hiddenBox_;
};

TEST_F(ColliderResizerTest, MultiplyScalesEveryActiveColliderAndMovesHitZones) {
    resizer_->MultiplyColliderScalesBy = 2.0f;
    resizer_->MultiplyColliderScales();
    EXPECT_FLOAT_EQ(sphere_->radius(), 0.6f);
    EXPECT_EQ(sphere_->center(), Vector3(0, 0.2f, 0));
    // The head starts at (0, 2, 1). Moving it by the same factor keeps the zone in proportion to
    // the enlarged creature.
    EXPECT_EQ(sphere_->transform()->localPosition(), Vector3(0, 4, 2));
    EXPECT_FLOAT_EQ(capsule_->radius(), 0.2f);
    EXPECT_FLOAT_EQ(capsule_->height(), 2.0f);
    EXPECT_EQ(capsule_->center(), Vector3(0, -0.8f, 0));
    EXPECT_EQ(capsule_->transform()->localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(box_->size(), Vector3(2, 1.6f, 4));
    EXPECT_EQ(box_->center(), Vector3(0, 0.4f, 0));
    EXPECT_EQ(box_->transform()->localPosition(), Vector3(0, 1, 0)) << "not a hit zone: stays put";
    EXPECT_EQ(hiddenBox_->size(), Vector3(1, 1, 1)) << "inactive colliders are left alone";
    // The hidden box would make this 2 if inactive colliders were counted, and a running total
    // over the three kinds would make it 3.
    EXPECT_EQ(resizer_->count, 1) << "the count of the last kind, the boxes";
}

TEST_F(ColliderResizerTest, MultiplyingThenDividingRestoresEverySizeCentreAndPosition) {
    // The same colliders go through all three factors, so every round starts from what the
    // previous one restored, and an error left behind would carry over. Tolerances are needed
    // because multiplying and then dividing floats, by 3 for instance, may not return the exact
    // start value.
    for (float factor : {2.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(factor);
        resizer_->MultiplyColliderScalesBy = factor;
        resizer_->DivideColliderScalesBy = factor;
        resizer_->MultiplyColliderScales();
        resizer_->DivideColliderScales();
        EXPECT_NEAR(sphere_->radius(), 0.3f, 1e-6f);
        EXPECT_NEAR((sphere_->transform()->localPosition() - Vector3(0, 2, 1)).magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR(capsule_->height(), 1.0f, 1e-6f);
        EXPECT_NEAR((capsule_->center() - Vector3(0, -0.4f, 0)).magnitude(), 0.0f, 1e-6f);
        EXPECT_NEAR((box_->size() - Vector3(1, 0.8f, 2)).magnitude(), 0.0f, 1e-6f);
    }
}

TEST_F(ColliderResizerTest, DividingByZeroChangesNothing) {
    // A division by 0 would turn sizes and positions into infinities or NaN. The tool is expected
    // to refuse the whole operation and log why, so both a size and a hit zone's position are
    // checked.
    resizer_->DivideColliderScalesBy = 0.0f;
    resizer_->DivideColliderScales();
    EXPECT_FLOAT_EQ(sphere_->radius(), 0.3f);
    EXPECT_EQ(box_->size(), Vector3(1, 0.8f, 2));
    EXPECT_EQ(sphere_->transform()->localPosition(), Vector3(0, 2, 1));
    EXPECT_TRUE(log_.Contains("divisor of 0"));
}

} // namespace
