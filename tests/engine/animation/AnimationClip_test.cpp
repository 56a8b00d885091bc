/*
 * Covers an animation clip from loading to sampling: its fields read from JSON, bad input,
 * copying, and posing a hierarchy at a given time. Sampling finds children by path, wraps the time
 * by the clip's mode and writes only the axes that have a curve. Several tests change the curves
 * between two samples, because the second must follow the new curves and not anything kept from
 * the first.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {
using AnimationClipTests = hunt::test::EngineFixture;
} // namespace

TEST_F(AnimationClipTests, LoadsItsFieldsFromJsonByName) {
    Resources::AddJson(
        "deer_walk",
        {{"length", 1.5},
         {"frameRate", 24},
         {"wrapMode", "PingPong"},
         {"curves",
          {{{"path", "Body/Leg"}, {"property", "localEulerAngles.x"}, {"curve", {{0, -20}, {1.5, 20}}}}}}});
    auto* clip = Resources::Load<AnimationClip>("deer_walk");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "deer_walk");
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_FLOAT_EQ(clip->frameRate(), 24.0f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    // PingPong counts as looping, just as Loop does, since it never comes to an end.
    EXPECT_TRUE(clip->isLooping());
    ASSERT_EQ(clip->curves().size(), 1u);
    EXPECT_EQ(clip->curves()[0].path, "Body/Leg");
    // 1.5 is the time of the last key, so the curve gives exactly that key's value.
    EXPECT_FLOAT_EQ(clip->curves()[0].curve.Evaluate(1.5f), 20.0f);
    // Loading the same name again returns the same object, so a change to a loaded clip is seen by
    // everyone who holds it.
    EXPECT_EQ(Resources::Load<AnimationClip>("deer_walk"), clip);
}

TEST_F(AnimationClipTests, WrapModesReadAsNamesOrNumbers) {
    struct Case {
        nlohmann::json value;
        WrapMode expected;
    };
    const Case cases[] = {{"Default", WrapMode::Default}, {"Once", WrapMode::Once},
                          {"Loop", WrapMode::Loop},       {"ClampForever", WrapMode::ClampForever},
                          {8, WrapMode::ClampForever},    {4, WrapMode::PingPong}};
    int i = 0;
    for (const Case& c : cases) {
        // Each case needs a name of its own: loading a name twice gives the clip already loaded,
        // and with it the first case's mode.
        std::string name = "clip" + std::to_string(i++);
        Resources::AddJson(name, {{"wrapMode", c.value}});
        EXPECT_EQ(Resources::Load<AnimationClip>(name)->wrapMode(), c.expected) << c.value.dump();
    }
    EXPECT_EQ(EnumName(WrapMode::Once), "Once");
}

TEST_F(AnimationClipTests, BadFieldsAreLoggedAndKeepTheirDefaults) {
    Resources::AddJson("broken", {{"length", -2},
                                  {"frameRate", 0},
                                  {"wrapMode", "Sometimes"},
                                  {"curves", {{{"property", "colour.r"}, {"curve", {{0, 1}}}}}}});
    // One bad field does not spoil the asset. The clip still loads, with length 0, frame rate 30,
    // the Default mode and the unknown curve left out.
    auto* clip = Resources::Load<AnimationClip>("broken");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.0f);
    EXPECT_FLOAT_EQ(clip->frameRate(), 30.0f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Default);
    EXPECT_TRUE(clip->curves().empty());
    // Each message must contain the offending field or value, so that a data author can find it.
    // Only a minimum count is asked for, which leaves room for further messages.
    EXPECT_GE(log_.Count(engine::LogLevel::Warning, "length"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "Sometimes"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "colour.r"), 1);
}

TEST_F(AnimationClipTests, CopyIsADistinctClipWithTheSameFields) {
    AnimationClip original("shoot", 0.4f, WrapMode::Once, 60.0f);
    original.SetCurve("Bolt", "localPosition.z", AnimationCurve::Linear(0, 0, 0.4f, -0.1f));
    // The caller owns the copy, which is not registered under any name here.
    std::unique_ptr<AnimationClip> copy = original.Copy();
    ASSERT_NE(copy.get(), &original);
    EXPECT_NE(copy->GetInstanceID(), original.GetInstanceID());
    EXPECT_EQ(copy->name(), "shoot");
    EXPECT_FLOAT_EQ(copy->length(), 0.4f);
    EXPECT_FLOAT_EQ(copy->frameRate(), 60.0f);
    EXPECT_EQ(copy->wrapMode(), WrapMode::Once);
    ASSERT_EQ(copy->curves().size(), 1u);
    // Changing the copy after the comparison shows that the two share no state for this field.
    copy->SetWrapMode(WrapMode::Loop);
    EXPECT_EQ(original.wrapMode(), WrapMode::Once);
}

TEST_F(AnimationClipTests, SampleAnimationPosesChildrenByPathAndWrapsTime) {
    auto* root = GameObject::Create("Deer");
    auto* leg = GameObject::Create("Leg", root->transform());
    AnimationClip clip("swing", 1.0f, WrapMode::Loop);
    clip.SetCurve("Leg", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
    clip.SetCurve("", "localScale.x", AnimationCurve::Linear(0, 1, 1, 3));
    // No child has this name. Sampling must pass over the curve and still apply the others.
    clip.SetCurve("Missing", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));

    clip.SampleAnimation(root, 1.25f); // a loop wraps to 0.25
    // At 0.25 the line from 0 to 2 gives 0.5, and the scale line from 1 to 3 gives 1.5.
    EXPECT_NEAR(leg->transform()->localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(root->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(leg->transform()->localPosition().x, 0.0f);

    clip.SetWrapMode(WrapMode::ClampForever);
    // Clamped to the clip's end at 1 s instead of wrapped. As a loop, 5.0 would come round to 0
    // and give y 0, not 2.
    clip.SampleAnimation(root, 5.0f);
    EXPECT_NEAR(leg->transform()->localPosition().y, 2.0f, 1e-4f);
}

TEST_F(AnimationClipTests, UnknownCurvePropertiesAreRefused) {
    AnimationClip clip("c", 1.0f);
    clip.SetCurve("", "localRotation.w", AnimationCurve::Linear(0, 0, 1, 1));
    clip.SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 1));
    clip.SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 2)); // replaces
    // Path and property together identify a curve. Of the three calls the first is refused with a
    // warning, and the third takes the second's place, leaving one curve that ends at 2.
    ASSERT_EQ(clip.curves().size(), 1u);
    EXPECT_FLOAT_EQ(clip.curves()[0].curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "localRotation.w"), 1);
}

TEST_F(AnimationClipTests, CurvesChangedAfterASampleDriveTheNextOne) {
    auto* root = GameObject::Create("Deer");
    Transform* leg = GameObject::Create("Leg", root->transform())->transform();
    AnimationClip clip("swing", 1.0f, WrapMode::ClampForever);
    clip.SetCurve("Leg", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
    // Sampling once before the edits matters: anything the clip prepares for sampling now exists
    // and would be stale if an edit failed to renew it.
    clip.SampleAnimation(root, 0.5f);
    ASSERT_NEAR(leg->localPosition().y, 1.0f, 1e-4f);

    // A replaced curve, a new axis of the same value and a new value of the same child all count.
    clip.SetCurve("Leg", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 4));
    clip.SetCurve("Leg", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 6));
    clip.SetCurve("Leg", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 40));
    // Halfway along, the new lines give 4 / 2 = 2, 6 / 2 = 3 and 40 / 2 = 20. The old y curve
    // would still give 1.
    clip.SampleAnimation(root, 0.5f);
    EXPECT_NEAR(leg->localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(leg->localPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(leg->localEulerAngles().z, 20.0f, 1e-3f);

    // Cleared curves drive nothing: the leg keeps where it was put.
    clip.ClearCurves();
    // Placed by hand after clearing. A leftover curve would pull y back to 2 instead of leaving it
    // at 8.
    leg->SetLocalPosition({7.0f, 8.0f, 9.0f});
    clip.SampleAnimation(root, 0.5f);
    EXPECT_FLOAT_EQ(leg->localPosition().y, 8.0f);
}

TEST_F(AnimationClipTests, AnAxisNoCurveDrivesKeepsItsValue) {
    // Angles driven on one axis keep the other two; driven on all three, none is read back.
    auto* root = GameObject::Create("Deer");
    Transform* head = GameObject::Create("Head", root->transform())->transform();
    // These are the values that must survive; z starts at 0 and is the only axis the first clip
    // drives.
    head->SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    AnimationClip nod("nod", 1.0f, WrapMode::ClampForever);
    nod.SetCurve("Head", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 30));
    // The rotation is written whole, so x and y have to be taken from the transform and joined
    // with the driven z of 30.
    nod.SampleAnimation(root, 1.0f);
    EXPECT_NEAR(head->localEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(head->localEulerAngles().y, 20.0f, 1e-3f);
    EXPECT_NEAR(head->localEulerAngles().z, 30.0f, 1e-3f);

    AnimationClip turn("turn", 1.0f, WrapMode::ClampForever);
    for (const char* axis : {"localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"}) {
        // With every axis driven, the 10 and 20 set earlier must be gone, and all three axes end
        // at 5.
        turn.SetCurve("Head", axis, AnimationCurve::Linear(0, 0, 1, 5));
    }
    turn.SampleAnimation(root, 1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(head->localEulerAngles()[i], 5.0f, 1e-3f) << i;
    }
}
