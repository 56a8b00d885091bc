/*
 * Fixes the rotation conventions by turning known vectors and comparing with hand-worked results.
 * Euler serves as the yardstick: its own test ties it to plain axes, and later tests measure
 * LookRotation, Slerp, RotateTowards and AngleAxis against it, so a fault in Euler can make those
 * fail too. Angles are in degrees, and q and -q count as the same rotation.
 */
#include "engine/math/Quaternion.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Mathf;
using engine::Near;
using engine::Quaternion;
using engine::SameRotation;
using engine::Vector3;

TEST(Quaternion, EulerTurnsAxesByTheEngineConventions) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // Each row follows from turning about one axis at a time. For (90, 0, 90), z takes right to up
    // and x then takes up to forward; with x first, right would stay put and z would end at up.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right}, // yaw right
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        {{90, 0, 0}, Vector3::forward, Vector3::down}, // pitch down is positive
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{90, 0, 0}, Vector3::up, Vector3::forward},
        {{0, 0, 90}, Vector3::right, Vector3::up}, // roll
        {{0, 90, 0}, Vector3::right, Vector3::back},
        // Order: z first, then x, then y.
        {{90, 0, 90}, Vector3::right, Vector3::forward},
        {{0, 90, 90}, Vector3::up, Vector3::forward},
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{90, 90, 0}, Vector3::up, Vector3::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.euler) << " * " << testing::PrintToString(c.input));
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(Quaternion, EulerAnglesRoundTripForPitchInsideTheOpenRange) {
    // Pitch stays strictly between -90 and 90, where the three angles are unique up to full turns.
    // A pitch of 100 would come back as another triple for the same rotation.
    const Vector3 cases[] = {{10, 20, 30},    {-45, 170, -120}, {89, 0, 0},     {-89, 359, 1},
                             {30, -30, 0},    {0, 0, 0},        {60, 270, 180}, {-10, -20, -30},
                             {89.9f, 45, 10}, {1, 2, 359.5f}};
    for (const Vector3& euler : cases) {
        SCOPED_TRACE(testing::PrintToString(euler));
        Quaternion q = Quaternion::Euler(euler);
        Vector3 back = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
            // DeltaAngle compares modulo 360, since -45 comes back as 315.
            EXPECT_NEAR(Mathf::DeltaAngle(back[axis], euler[axis]), 0.0f, 0.02f) << "axis " << axis;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f));
}

TEST(Quaternion, EulerAnglesAtStraightUpOrDownPutTheTurnInYaw) {
    // With pitch at 90 or -90, yaw and roll turn about the same vertical axis, so just their
    // combination survives: (90, 30, 40) equals yaw 30 - 40 = -10 and (-90, 10, 20) equals yaw 10
    // + 20 = 30, both without roll.
    const Vector3 cases[] = {{90, 30, 0}, {90, 30, 40}, {-90, 10, 20}, {270, 0, 90}, {90, 0, 0}};
    for (const Vector3& euler : cases) {
        SCOPED_TRACE(testing::PrintToString(euler));
        Quaternion q = Quaternion::Euler(euler);
        Vector3 back = q.eulerAngles();
        // Ends the test on NaN, which an arcsine gives if rounding pushes its argument past 1.
        ASSERT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, euler.x), 0.0f, 0.01f);
        EXPECT_EQ(back.z, 0.0f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.05f));
    }
}

TEST(Quaternion, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward, up, expectedEuler;
    };
    // Forward may have any length, and the part of up that runs along forward is dropped: (0, 1,
    // 0.5) acts as (0, 1, 0).
    const Case cases[] = {
        {Vector3::forward, Vector3::up, {0, 0, 0}},
        {Vector3::right, Vector3::up, {0, 90, 0}},
        {Vector3::back, Vector3::up, {0, 180, 0}},
        {Vector3::left * 5.0f, Vector3::up, {0, 270, 0}},
        {{1, 0, 1}, Vector3::up, {0, 45, 0}},
        {{0, -1, 1}, Vector3::up, {45, 0, 0}},
        {Vector3::forward, Vector3::right, {0, 0, -90}},
        {Vector3::forward, {0, 1, 0.5f}, {0, 0, 0}}, // up need not be perpendicular
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.forward));
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.expectedEuler)));
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
        // Forward alone leaves the roll open; checking right as well settles it. For forward with
        // up = right, cross(right, forward) is down.
        EXPECT_TRUE(Near(q * Vector3::right, Vector3::Cross(c.up, c.forward).normalized()));
    }
}

// Covers input that gives no usable right axis, such as down with up, whose cross product is zero.
// Zero forward yields identity, a vertical forward must still be reached, and zero up falls back
// to the direct turn from forward.
TEST(Quaternion, LookRotationCopesWithDegenerateInput) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    Quaternion straightUp = Quaternion::LookRotation(Vector3::up);
    EXPECT_TRUE(Near(straightUp * Vector3::forward, Vector3::up));
    EXPECT_TRUE(SameRotation(straightUp, Quaternion::Euler(-90, 0, 0)));
    Quaternion straightDown = Quaternion::LookRotation(Vector3::down, Vector3::up);
    EXPECT_TRUE(Near(straightDown * Vector3::forward, Vector3::down));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right, Vector3::zero),
                             Quaternion::FromToRotation(Vector3::forward, Vector3::right)));
}

TEST(Quaternion, SlerpAndLerpTakeTheShorterArc) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Slerp limits t to 0..1, so 2 ends at b, while SlerpUnclamped carries on to 2 * 90 = 180
    // degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // 10 and 350 lie 20 degrees apart through 0; the long way round would end at 180.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                     Quaternion::identity));
    // The same rotation as b, but with a negative dot product against a, so the blend has to flip
    // a sign to stay on the 90 degree arc: 0.25 * 90 = 22.5.
    Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Equal ends make the arc zero, where the sine division of the spherical formula is 0 / 0.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(b, b, 0.3f), b));
}

TEST(Quaternion, RotateTowardsIsCappedByMaxDegrees) {
    struct Case {
        float maxDegrees, expectedYaw;
    };
    // A large step stops at the target (500 gives 90), and a negative one turns away from it, to
    // yaw -10.
    const Case cases[] = {{30, 30}, {90, 90}, {500, 90}, {0, 0}, {-10, -10}};
    Quaternion to = Quaternion::Euler(0, 90, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDegrees);
        Quaternion turned = Quaternion::RotateTowards(Quaternion::identity, to, c.maxDegrees);
        EXPECT_TRUE(SameRotation(turned, Quaternion::Euler(0, c.expectedYaw, 0)));
    }
}

TEST(Quaternion, AngleIsPreciseAndIgnoresSign) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0)), 20.0f, 1e-3f);
    // The cosine of the half angle is about 1 - 9.5e-8, within two float steps of 1, so an
    // arccosine taken in float would miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.05f, 0, 0)), 0.05f, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(q, negated), 0.0f, 1e-3f);
    EXPECT_TRUE(q == negated);
    EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions have a zero cross product and no single axis, so the checks look at the
    // landing direction and the angle, not the axis. (0, 2, 0) to (0, 0.5, 0) needs no turn, since
    // lengths don't count.
    const Case cases[] = {{Vector3::forward, Vector3::right}, {Vector3::up, {1, 1, 1}},
                          {Vector3::forward, Vector3::back},  {Vector3::right, Vector3::left},
                          {{0, 2, 0}, {0, 0.5f, 0}},          {{1, 2, 3}, {-3, 1, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.to));
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        // Equal angles mean the turn is the shortest one, with no extra twist about the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.01f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::right),
                             Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, AngleAxisAndToAngleAxisAgree) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::up * 4.0f), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity));
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(130, {1, 1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 130.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    // angle still holds 130 here, so reading 0 shows it was written. The vector part of identity
    // is zero and names no axis, yet the reported one must be finite.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(std::isfinite(axis.x));
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
    // Pitch before yaw matches Euler's order of x, then y.
    EXPECT_TRUE(SameRotation(yaw * pitch, Quaternion::Euler(90, 90, 0)));
    Quaternion q = Quaternion::Euler(12, -40, 77);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
}

TEST(Quaternion, NormalizedFallsBackToIdentity) {
    // A zero quaternion has no length to divide by, so it becomes identity instead of NaN.
    EXPECT_TRUE(SameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity));
    Quaternion q{0, 2, 0, 0};
    q.Normalize();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    Quaternion e;
    e.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(e * Vector3::forward, Vector3::right));
}
