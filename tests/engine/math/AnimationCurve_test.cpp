#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-4f) << "at time " << s.time;
    }
}

} // namespace

TEST(AnimationCurve, LinearIsAStraightLineHeldAtTheEnds) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
    ExpectSamples(curve, {{1, 10}, {1.5f, 12.5f}, {2, 15}, {3, 20}, {0, 10}, {7, 20}});
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurve, EaseInOutIsFlatAtTheEnds) {
    AnimationCurve curve = AnimationCurve::EaseInOut(1, 10, 3, 20);
    ExpectSamples(curve, {{1, 10}, {1.5f, 11.5625f}, {2, 15}, {2.5f, 18.4375f}, {3, 20}});
    EXPECT_NEAR(curve.Evaluate(1.01f) - 10.0f, 0.0f, 0.01f);
}

TEST(AnimationCurve, InteriorKeysJoinSegments) {
    AnimationCurve curve{{0, 0}, {1, 1}, {2, 0}};
    ExpectSamples(curve, {{0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}});
}

TEST(AnimationCurve, WrapModesRepeatOutsideTheKeys) {
    struct Case {
        WrapMode mode;
        Sample before, after;
    };
    const Case cases[] = {
        {WrapMode::Clamp, {-1, 0}, {5, 4}},
        {WrapMode::Loop, {-0.5f, 3}, {5, 2}},
        {WrapMode::PingPong, {-0.5f, 1}, {2.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
        curve.SetPreWrapMode(c.mode);
        curve.SetPostWrapMode(c.mode);
        ExpectSamples(curve, {c.before, c.after, {1, 2}});
    }
}

TEST(AnimationCurve, KeysStaySortedAndUniqueInTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0.0f);
    EXPECT_EQ(curve.AddKey(2, 5), 0);
    EXPECT_EQ(curve.Evaluate(-10), 5.0f); // one key: constant
    EXPECT_EQ(curve.AddKey(1, 3), 0);
    EXPECT_EQ(curve.AddKey(1, 9), -1);
    EXPECT_EQ(curve.AddKey(Keyframe{3, 1}), 2);
    EXPECT_EQ(curve[0].value, 3.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{4, 7}), 2);
    EXPECT_EQ(curve[2].time, 4.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{3, 7}), -1); // time taken: left as it was
    EXPECT_EQ(curve[0].time, 2.0f);
    curve.RemoveKey(7);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve[2], std::out_of_range);

    AnimationCurve unsorted{{3, 1}, {1, 2}, {1, 5}, {2, 0}};
    ASSERT_EQ(unsorted.length(), 3);
    EXPECT_EQ(unsorted[0].value, 2.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve curve{Keyframe{0, 1, 0, inf}, Keyframe{1, 5}};
    ExpectSamples(curve, {{0, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurve, ConstantAndDegenerateCurves) {
    ExpectSamples(AnimationCurve::Constant(0, 2, 7), {{-1, 7}, {1, 7}, {3, 7}});
    AnimationCurve point = AnimationCurve::Linear(1, 4, 1, 8);
    EXPECT_EQ(point.length(), 1);
    EXPECT_EQ(point.Evaluate(5), 4.0f);
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}
