/*
 * Checks rectangles held as a corner plus a size: (1, 2, 3, 4) spans x 1 to 4 and y 2 to 6.
 */
#include "engine/math/Rect.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vector2;

TEST(Rect, ContainsIncludesMinAndExcludesMax) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Rect r{1, 2, 3, 4};
    const Case cases[] = {{{1, 2}, true},  {{2.5f, 4}, true},  {{4, 3}, false},
                          {{3, 6}, false}, {{0.9f, 3}, false}, {{3.99f, 5.99f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.point));
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
    // Covers the same area from the opposite corner with a negative size. The plain test then asks
    // for x >= 4 and x < 1, which no point meets, so the flag is needed.
    Rect inverted{4, 6, -3, -4};
    EXPECT_FALSE(inverted.Contains({2, 3}));
    EXPECT_TRUE(inverted.Contains({2, 3}, true));
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
    Rect r{1, 2, 3, 4};
    // The right edge stays at 4, so the width grows from 3 to 4; SetYMax keeps y at 2 and makes
    // the height 10 - 2 = 8.
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 2, 4, 4));
    r.SetYMax(10);
    EXPECT_EQ(r, Rect(0, 2, 4, 8));
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-2, -4, 4, 8));
    EXPECT_EQ(r.center(), Vector2(0, 0));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r{0, 0, 2, 2};
    EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
    EXPECT_FALSE(r.Overlaps({2, 0, 2, 2})); // touching edge
    EXPECT_FALSE(r.Overlaps({3, 3, 1, 1}));
    EXPECT_TRUE(r.Overlaps({3, 3, -2, -2}, true));
}

TEST(Rect, NormalizedCoordinatesMapBothWays) {
    Rect r{10, 20, 100, 50};
    // 10 + 0.5 * 100 = 60 and 20 + 0.2 * 50 = 30.
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0.2f}), Vector2(60, 30));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), Vector2(110, 20)); // limited to the rectangle
    EXPECT_EQ(Rect::PointToNormalized(r, {60, 30}), Vector2(0.5f, 0.2f));
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 100}), Vector2(0, 1));
}
