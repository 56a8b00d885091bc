/*
 * Fixes the axis, angle and tolerance rules of three-component vectors with small hand-worked
 * cases. EXPECT_EQ on vectors goes through their own ==, which is approximate, so it forgives
 * slight rounding. SmoothDamp and OrthoNormalize write to their arguments: the first carries
 * velocity from call to call, the second replaces its inputs.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Vector4.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using engine::Mathf;
using engine::Near;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The component formula is the usual one, for example x = 2 * 6 - 3 * 5 = -3 in the last check;
// the left hand comes from how the axes are laid out.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(Vector3::Cross({1, 2, 3}, {4, 5, 6}), Vector3(-3, 6, -3));
}

TEST(Vector3, AnglesInDegrees) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The sign tells which side of the axis cross(from, to) falls on: forward x left is down, so
    // -90 about up. Opposite vectors have a zero cross product and must count as +180, and a zero
    // vector gives 0 rather than NaN.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, Vector3::up, 90, 90},
        {Vector3::forward, Vector3::left, Vector3::up, 90, -90},
        {Vector3::forward, Vector3::back, Vector3::up, 180, 180},
        {Vector3::forward, {1, 0, 1}, Vector3::up, 45, 45},
        {Vector3::forward, Vector3::down, Vector3::right, 90, 90}, // pitching down is positive about right
        {Vector3::forward, Vector3::zero, Vector3::up, 0, 0},
        {{0, 0, 5}, {0, 0, 0.001f}, Vector3::up, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
}

TEST(Vector3, NormalizedIsZeroForTinyVectors) {
    EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    // Too short to give a direction, so the result is zero; callers can't assume that normalized()
    // has length 1.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    Vector3 v{0, -2, 0};
    v.Normalize();
    EXPECT_EQ(v, Vector3::down);
}

TEST(Vector3, EqualityIsApproximate) {
    // Floats near 3 are about 2.4e-7 apart, so these two values really differ and == has to allow
    // for it.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
}

TEST(Vector3, ProjectionsAndReflection) {
    Vector3 v{3, 4, 5};
    // The normal need not have unit length: dot(v, n) / dot(n, n) = 8 / 4 = 2, and 2 * (0, 2, 0) =
    // (0, 4, 0). A zero normal would make that 0 / 0 and has to yield zero instead.
    EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
}

TEST(Vector3, MoveTowardsAndClampMagnitudeCapLengths) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, 3), Vector3(1, 0, 0));
    // Start and target coincide, so there is no distance to divide the step by.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3), Vector3(1, 1, 1));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5), Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    Vector3 current{0, 0, 0};
    const Vector3 target{4, -2, 6};
    Vector3 towards = (target - current).normalized();
    // A critically damped spring of rate 2 / 0.25 = 8 crosses its target once the speed tops 8
    // times the distance, here 8 * 7.48 = 60. At 120 it would overshoot unless SmoothDamp steps
    // in.
    Vector3 velocity = towards * 120.0f; // rushing in: must still stop at the target
    float previous = Vector3::Distance(current, target);
    for (int frame = 0; frame < 600; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        float distance = Vector3::Distance(current, target);
        ASSERT_LE(distance, previous + 1e-6f) << "moved away at frame " << frame;
        // towards is fixed at the start, so a positive dot product means current lies beyond the
        // target.
        ASSERT_LE(Vector3::Dot(current - target, towards), 1e-6f) << "overshot at frame " << frame;
        previous = distance;
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
    // Direction and length are blended apart: 45 degrees and (2 + 4) / 2 = 3, hence 3 * sqrt(0.5)
    // = 2.12 on x and z.
    Vector3 half = Vector3::Slerp(Vector3::forward * 2.0f, Vector3::right * 4.0f, 0.5f);
    float s = std::sqrt(0.5f) * 3.0f;
    EXPECT_TRUE(Near(half, {s, 0, s}));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 1.5f), Vector3::right)); // clamped
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::forward, Vector3::right, 2.0f), Vector3::back));

    // Opposite directions define no single plane to turn in, so the test accepts whichever
    // perpendicular the halfway point falls on.
    Vector3 opposite = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::forward), 0.0f, 1e-4f);
}

TEST(Vector3, RotateTowardsIsCappedInAngleAndLength) {
    // The angle cap is in radians here, unlike the degrees of Angle. The length cap lets 1 grow by
    // 1 towards 3, giving 2.
    Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, Mathf::PI / 4.0f, 1.0f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward), 45.0f, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 2.0f, 1e-4f);
    // The 45 degree angle alone would also fit a turn to the left.
    EXPECT_GT(turned.x, 0.0f);
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10.0f, 10.0f), Vector3::right));
}

TEST(Vector3, OrthoNormalizeMakesAnOrthonormalBasis) {
    Vector3 normal{0, 3, 0};
    Vector3 tangent{1, 1, 0};
    Vector3 binormal{1, 1, 1};
    // Each vector loses its parts along the earlier ones and is then scaled, so argument order
    // matters: (1, 1, 0) less up leaves right, and (1, 1, 1) less up and right leaves forward.
    Vector3::OrthoNormalize(normal, tangent, binormal);
    EXPECT_EQ(normal, Vector3::up);
    EXPECT_EQ(tangent, Vector3::right);
    EXPECT_EQ(binormal, Vector3::forward);

    Vector3 n{0, 0, 1};
    Vector3 parallel{0, 0, 5};
    // Nothing is left of parallel after that subtraction, so some other perpendicular unit vector
    // has to take its place.
    Vector3::OrthoNormalize(n, parallel);
    EXPECT_NEAR(parallel.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(n, parallel), 0.0f, 1e-5f);
}

TEST(Vector3, ConvertsToAndFromTwoAndFourComponents) {
    Vector3 fromTwo = Vector2{1, 2};
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    Vector2 toTwo = Vector3{1, 2, 3};
    EXPECT_EQ(toTwo, Vector2(1, 2));
    Vector4 toFour = Vector3{1, 2, 3};
    EXPECT_EQ(toFour, Vector4(1, 2, 3, 0));
    // w is dropped, not divided by.
    Vector3 fromFour = Vector4{1, 2, 3, 4};
    EXPECT_EQ(fromFour, Vector3(1, 2, 3));
}

TEST(Vector3, IndexingIsChecked) {
    Vector3 v{1, 2, 3};
    v[2] = 7;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
}

TEST(Vector3, OperatorsWorkInConstantExpressions) {
    constexpr Vector3 v = Vector3::up * 2.0f + 3.0f * Vector3::right - Vector3::forward;
    // Evaluated while compiling, so an operator that lost constexpr breaks the build. Exact
    // comparison works because small whole numbers carry no rounding.
    static_assert(v.x == 3.0f && v.y == 2.0f && v.z == -1.0f);
    Vector3 w = v;
    // (3, 2, -1) goes through (4, 3, 0), (8, 6, 0) and (2, 1.5, 0) to (1, 0.5, -1).
    w += Vector3::one;
    w *= 2.0f;
    w /= 4.0f;
    w -= Vector3::one;
    EXPECT_EQ(w, Vector3(1.0f, 0.5f, -1.0f));
    EXPECT_EQ(-w, Vector3(-1.0f, -0.5f, 1.0f));
}
