/*
 * Checks `Bounds`, an axis-aligned box described by its centre and full size, so a size of 1
 * reaches 0.5 either side. The tests cover the ray test, containment, growth and distance queries.
 * The expected numbers can be worked out by hand from the minimum and maximum corners.
 */
#include "engine/math/Bounds.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Bounds;
using engine::Near;
using engine::Ray;
using engine::Vector3;

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    struct Case {
        Vector3 center, size, origin, direction;
        bool hit;
        float distance;
    };
    // The distance is in world units, whatever the length of the direction given: from x = 2 along
    // (-3, 0, 0) the face at 0.5 is 1.5 away. In the last row the ray reaches x = 9 at height 9,
    // far above the box's top at 2, so it misses.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 0, -5}, Vector3::forward, true, 4.5f},
        {{0, 0, 0}, {1, 1, 1}, {3, 0, -5}, Vector3::forward, false, 0},  // passes beside
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 5}, Vector3::forward, false, 0},   // box behind
        {{0, 0, 0}, {1, 1, 1}, {0.1f, 0.2f, 0}, Vector3::left, true, 0}, // starts inside
        {{0, 0, 0}, {1, 1, 1}, {-5, -5, -5}, {1, 1, 1}, true, 4.5f * std::sqrt(3.0f)},
        {{0, 0, 0}, {1, 1, 1}, {0, 0.5f, -5}, Vector3::forward, true, 4.5f}, // grazes the top face
        {{0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {-3, 0, 0}, true, 1.5f},
        {{10, 0, 0}, {2, 4, 6}, {0, 0, 0}, Vector3::right, true, 9},
        {{10, 0, 0}, {2, 4, 6}, {0, 0, 0}, {1, 1, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.origin) + " along " + testing::PrintToString(c.direction));
        Bounds box{c.center, c.size};
        // Starting from -1 shows that a miss also writes the distance, as 0.
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(Ray{c.origin, c.direction}, distance), c.hit);
        EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
}

TEST(Bounds, ContainsIncludesTheSurface) {
    Bounds box{{1, 1, 1}, {2, 2, 2}};
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    // This point lies on two faces at once, x at the maximum and y at the minimum.
    EXPECT_TRUE(box.Contains({2, 0, 1}));
    EXPECT_FALSE(box.Contains({2.01f, 1, 1}));
    EXPECT_EQ(box.min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.max(), Vector3(2, 2, 2));
    EXPECT_EQ(box.size(), Vector3(2, 2, 2));
}

TEST(Bounds, EncapsulateAndExpandGrowTheBox) {
    Bounds box{Vector3::zero, Vector3::zero};
    box.Encapsulate(Vector3{2, -1, 0});
    // The second box spans (-2, -1, -1) to (0, 1, 1), so the union with the earlier point at x = 2
    // spans -2 to 2 in x.
    box.Encapsulate(Bounds{{-1, 0, 0}, {2, 2, 2}});
    EXPECT_EQ(box.min(), Vector3(-2, -1, -1));
    EXPECT_EQ(box.max(), Vector3(2, 1, 1));
    // The amount is added to the full size, so each face moves out by 1: (4, 2, 2) becomes (6, 4,
    // 4).
    box.Expand(2);
    EXPECT_EQ(box.size(), Vector3(6, 4, 4));
    box.SetMinMax({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(box.center, Vector3(0.5f, 1, 1.5f));
}

TEST(Bounds, IntersectsClosestPointAndDistance) {
    Bounds box{Vector3::zero, {2, 2, 2}};
    EXPECT_TRUE(box.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}})); // touching
    EXPECT_FALSE(box.Intersects(Bounds{{2.5f, 0, 0}, {0.5f, 0.5f, 0.5f}}));
    // Each coordinate is clamped to the box separately, so 5 becomes 1, 0.5 stays and -3 becomes
    // -1. A point inside comes back unchanged.
    EXPECT_TRUE(Near(box.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
    EXPECT_TRUE(Near(box.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f}));
    // The nearest point is (1, 1, 0), which leaves offsets of 3 and 4.
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_EQ(box.SqrDistance({0, 0, 0}), 0.0f);
}
