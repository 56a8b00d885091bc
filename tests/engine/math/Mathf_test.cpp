/*
 * Pins down the scalar helpers in `Mathf`, mostly through tables of inputs and expected results.
 * Much of the weight is on edges: halves, NaN, infinities, values beyond the int range, angles
 * across zero and empty ranges. The smoothing functions are run over many frames instead, with the
 * caller's velocity variable carried from one call to the next.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using engine::Mathf;

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float in;
        float expected;
    };
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 0.49999997 is the float
    // just below one half; adding 0.5 and taking the floor would wrongly give 1, because the sum
    // itself rounds up. From 16777216 upwards floats have no fraction left to round.
    const Case cases[] = {{2.5f, 2.0f},
                          {3.5f, 4.0f},
                          {-2.5f, -2.0f},
                          {-3.5f, -4.0f},
                          {0.5f, 0.0f},
                          {1.5f, 2.0f},
                          {-0.5f, -0.0f},
                          {2.4f, 2.0f},
                          {2.6f, 3.0f},
                          {-2.6f, -3.0f},
                          {7.0f, 7.0f},
                          {0.49999997f, 0.0f},
                          {16777216.0f, 16777216.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // -0 and 0 compare equal, so the sign of a zero result is not checked here.
        EXPECT_EQ(Mathf::Round(c.in), c.expected);
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.expected));
    }
}

// Converting NaN or an out-of-range float to int is undefined behaviour in C++, so these cases
// need a defined answer: 0 for NaN, otherwise the nearer int limit.
TEST(Mathf, FloatToIntConversionsSaturateInsteadOfOverflowing) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Mathf::FloorToInt(nan), 0);
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    EXPECT_EQ(Mathf::CeilToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
    // Negative inputs tell floor and ceiling from plain truncation, which would give -1 for both.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
}

TEST(Mathf, DeltaAngleTakesTheShortWayAcrossZero) {
    struct Case {
        float current, target, expected;
    };
    // The result is the signed shortest turn: 0 to 190 is -170, not 190. An exact half turn is
    // reported as +180 whichever sign the target has, so -180 also gives 180.
    const Case cases[] = {{350, 10, 20},  {10, 350, -20}, {0, 180, 180},  {720, 30, 30},
                          {0, 190, -170}, {-10, 10, 20},  {0, -180, 180}, {45, 45, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        float delta = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.expected, 1e-4f);
        EXPECT_GE(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(Mathf, LerpAngleAndMoveTowardsAngleCrossZero) {
    // The result is not wrapped into 0..360: half of the 20 degree turn from 350 is 360, and the
    // whole of it is 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f); // t is clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // Once the step covers the remaining angle, the target is returned exactly as given, so this
    // is 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPongWrap) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // `Repeat` stays at or above zero for negative input, so -0.5 becomes 1.5. `PingPong` has a
    // period of twice the length: 2.5 is 0.5 past the turn at 2 and comes back to 1.5.
    const Case cases[] = {{0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f},  {4.0f, 2, 0.0f, 0.0f},
                          {5.5f, 2, 1.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f}, {-1.0f, 2, 1.0f, 1.0f},
                          {3.0f, 2, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
    EXPECT_EQ(Mathf::Repeat(3.0f, 0.0f), 0.0f); // no NaN for an empty range
}

TEST(Mathf, LerpClampsAndInverseLerpHandlesEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // Equal ends would divide zero by zero, so the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // 3 x 0.0625 - 2 x 0.015625 = 0.15625, times the range of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
}

TEST(Mathf, ClampMinMaxAcceptIntsAndFloatsTogether) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(7.0f), 1.0f);
    // An int and a float together must compare as floats, or 2.5 would be cut to 2.
    EXPECT_EQ(Mathf::Max(1, 2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    // An empty list has no largest element and yields 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // Zero counts as positive, so the sign is never 0 and can be used as a direction factor.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    // The step is a positive amount even when the target lies below, so 5 moves down to 2.
    EXPECT_EQ(Mathf::MoveTowards(5, 0, 3), 2.0f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, startVelocity, deltaTime;
    };
    const Case cases[] = {
        {0, 10, 0.3f, 0, 1.0f / 60.0f}, {10, -5, 0.1f, 0, 1.0f / 60.0f},
        {0, 1, 1.0f, 0, 1.0f / 60.0f},  {3, 3.5f, 0.05f, 0, 1.0f / 60.0f},
        {0, 1, 0.3f, 50, 1.0f / 60.0f}, // rushing in: must stop at the target
        {0, 1, 0.05f, 0, 0.5f},         // long frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " in " << c.smoothTime);
        float current = c.start;
        float velocity = c.startVelocity;
        // Multiplying by the direction lets the same two inequalities serve rising and falling
        // cases.
        float direction = Mathf::Sign(c.target - c.start);
        // At 60 frames per second this is ten seconds, many times the longest smooth time in the
        // table, so each case has time to settle.
        for (int frame = 0; frame < 600; ++frame) {
            float next =
                Mathf::SmoothDamp(current, c.target, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
            // `velocity` is updated by the call and has to be passed back unchanged next frame,
            // since it is the only memory the smoothing has.
            ASSERT_GE((next - current) * direction, 0.0f) << "moved backwards at frame " << frame;
            ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at frame " << frame;
            current = next;
        }
        EXPECT_NEAR(current, c.target, 1e-3f);
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndZeroDeltaTime) {
    float velocity = 0.0f;
    float current = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    }
    // The small margin allows for rounding and smoothing; the lower bound below makes sure the
    // limit did not simply stop the motion.
    EXPECT_LE(current, 2.05f); // one second at 2 units per second
    EXPECT_GT(current, 1.5f);

    velocity = 3.0f;
    // With no time passed the value and the velocity must both stay put. Deriving a speed by
    // dividing by the frame time would otherwise give NaN.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWayRound) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // The angle climbs through 360 towards 370 without wrapping, so a jump back to 0 or a turn
        // the long way down would leave this range.
        ASSERT_GE(angle, 350.0f);
        ASSERT_LE(angle, 370.0f);
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

TEST(Mathf, ApproximatelyUsesRelativeTolerance) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the values: 0.5 is negligible beside a million, while 0.00001 is
    // too much beside 1. Near zero hardly any slack remains, so 1e-7 already differs from 0.
    const Case cases[] = {{1.0f, 1.0000001f, true}, {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true},
                          {0.0f, 1e-7f, false},     {0.0f, 0.0f, true},      {-2.0f, 2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    }
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    // 2^30 is the largest power of two an int can hold, so larger inputs are capped there and do
    // not overflow.
    EXPECT_EQ(Mathf::NextPowerOfTwo(INT_MAX), 1 << 30);
    // 5 is 1 away from 4 and 3 away from 8; 7 is nearer to 8.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
}

TEST(Mathf, GammaAndLinearAreInverse) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    // The step is 1/16, which a float holds exactly, so the loop really reaches 1.0 and tests both
    // ends.
    for (float v = 0.0f; v <= 1.0f; v += 0.0625f) {
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
    }
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndHalfOnTheLattice) {
    float lowest = 1.0f;
    float highest = 0.0f;
    // The line of samples crosses many cells on both sides of zero, where truncating instead of
    // flooring would break the pattern.
    for (int i = -200; i < 200; ++i) {
        float x = static_cast<float>(i) * 0.173f;
        float y = static_cast<float>(i) * -0.091f + 3.3f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f) << "not continuous at " << x << ", " << y;
        lowest = Mathf::Min(lowest, n);
        highest = Mathf::Max(highest, n);
    }
    EXPECT_GT(highest - lowest, 0.3f); // it actually varies
    // At whole coordinates the offset from the lattice point is zero, so gradient noise
    // contributes nothing and the middle value 0.5 remains.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.25f, 2.5f), Mathf::PerlinNoise(1.25f, 2.5f));
    // -3e9 does not fit in an int, so finding the cell must cope with coordinates beyond that
    // range. A NaN result would fail both comparisons.
    float far = Mathf::PerlinNoise(1e9f, -3e9f);
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
    EXPECT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.5f);
}
