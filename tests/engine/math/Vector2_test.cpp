/*
 * Checks angles, length limits and damping for two-component vectors, with counter-clockwise turns
 * counted as positive.
 */
#include "engine/math/Vector2.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

using engine::Vector2;

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, {-1, 0}), 180.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular({2, 1}), Vector2(-1, 2));
}

TEST(Vector2, LengthHelpers) {
    EXPECT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // Length 10 is cut to 5, which halves both components.
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), Vector2(3, 4));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    EXPECT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up), Vector2(1, 1));
}

TEST(Vector2, SmoothDampReachesTheTarget) {
    Vector2 current;
    Vector2 velocity;
    for (int frame = 0; frame < 300; ++frame) {
        current =
            Vector2::SmoothDamp(current, {3, -4}, velocity, 0.2f, engine::Mathf::Infinity, 1.0f / 60.0f);
        // The target lies 5 from the origin, so a larger distance means the value ran past it.
        // velocity carries over between calls, and 300 frames of 1/60 s give 25 smoothing times to
        // settle.
        ASSERT_LE(Vector2::Distance(current, {0, 0}), 5.0f + 1e-5f);
    }
    EXPECT_NEAR(Vector2::Distance(current, {3, -4}), 0.0f, 1e-3f);
}
