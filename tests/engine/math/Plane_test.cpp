/*
 * Checks ray casts, sides and signed distances on planes built from a normal and a point or from
 * three points, under the rule dot(normal, point) + distance = 0.
 */
#include "engine/math/Plane.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

using engine::Near;
using engine::Plane;
using engine::Ray;
using engine::Vector3;

TEST(Plane, RaycastFindsTheCrossingAhead) {
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float enter;
    };
    const Plane ground{Vector3::up, Vector3{0, 1, 0}}; // y = 1
    // Distances count along the unit direction: dropping 2 along (0, -1, 1) takes 2 * sqrt(2) =
    // 2.828.
    const Case cases[] = {
        {{0, 5, 0}, Vector3::down, true, 4},       {{0, -1, 0}, Vector3::up, true, 2},
        {{0, 5, 0}, Vector3::up, false, -4},     // behind the origin
        {{0, 5, 0}, Vector3::forward, false, 0}, // parallel
        {{0, 3, 0}, {0, -1, 1}, true, 2.8284271f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.origin) + " along " + testing::PrintToString(c.direction));
        // Starts at a value no case expects, so a miss that left enter unwritten would fail.
        float enter = 123;
        EXPECT_EQ(ground.Raycast(Ray{c.origin, c.direction}, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
}

TEST(Plane, DistancesSidesAndClosestPoints) {
    Plane p{Vector3::up * 3.0f, Vector3{0, 2, 0}};
    EXPECT_EQ(p.normal, Vector3::up);
    // -dot(up, (0, 2, 0)) = -2; the normal is scaled to unit length first, or this would be -6.
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 7, 1}), 5.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 0, 1}), -2.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    EXPECT_FALSE(p.GetSide({0, 1, 0}));
    EXPECT_TRUE(Near(p.ClosestPointOnPlane({4, 9, -1}), {4, 2, -1}));
    EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint({5, 7, 1}), -5.0f);
}

TEST(Plane, ThreePointsFaceTheSideTheyTurnClockwiseFrom) {
    // cross(b - a, c - a) = cross(forward, right) = up; swapping two points would flip the normal.
    Plane p{Vector3{0, 1, 0}, Vector3{0, 1, 1}, Vector3{1, 1, 0}};
    EXPECT_EQ(p.normal, Vector3::up);
    EXPECT_FLOAT_EQ(p.distance, -1.0f);
}
