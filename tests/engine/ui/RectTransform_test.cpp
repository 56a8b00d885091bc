/*
 * Checks how anchors, pivots, offsets, parents and the canvas scale turn into screen rectangles,
 * with y pointing up from the bottom-left corner. An edge lies at the parent's size times the
 * anchor plus an offset; the tests work that out by hand and compare it with ScreenRect(). A new
 * screen size takes effect through a forced canvas update or a frame, whereas a change to a
 * RectTransform reaches its children at once. The last test follows lookups while rectangles are
 * added to and destroyed on one object.
 */
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using hunt::test::RectNear;

namespace {

// Adds nothing to the base; it only gives these tests a suite name of their own.
class RectTransformTests : public hunt::test::UiFixture {};

// One anchored element and where it must land on a screen of W x H at canvas scale s.
struct AnchorCase {
    std::string name;
    std::function<RectTransform*(hunt::test::UiFixture&, Canvas*)> build;
    // Called again for each screen size, while `build` runs once per case: the same element has to
    // follow the resize.
    std::function<Rect(float W, float H, float s)> expected;
};

class AnchoredLayout : public hunt::test::UiFixture {
protected:
    RectTransform* Make(Canvas* canvas, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                        Vector2 size) {
        RectTransform* r = MakeRect("e", canvas, anchorMin, anchorMax, position, size);
        r->SetPivot(pivot);
        // The position says where the pivot goes, so it is set again after the pivot. The final
        // values then hold whatever the pivot change did to them.
        r->SetAnchoredPosition(position);
        return r;
    }
};

} // namespace

TEST_F(AnchoredLayout, ResolvesToTheExpectedRectsAtTwoScreenSizesWithAScaler) {
    // Anchored parts grow with W and H, fixed distances with s. The top-left case hangs its upper
    // edge 30 below the top and is 40 high, so its bottom is at H - 70 * s. The bar over the right
    // half has no width of its own, so its width is W / 2 without any s.
    std::vector<AnchorCase> cases = {
        {"stretched with 10 inset",
         [this](hunt::test::UiFixture&, Canvas* c) {
             RectTransform* r = Make(c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             r->SetOffsetMin({10, 10});
             r->SetOffsetMax({-10, -10});
             return r;
         },
         [](float W, float H, float s) { return Rect(10 * s, 10 * s, W - 20 * s, H - 20 * s); }},
        {"top-left corner",
         [this](hunt::test::UiFixture&, Canvas* c) {
             return Make(c, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {120, 40});
         },
         [](float, float H, float s) { return Rect(20 * s, H - 70 * s, 120 * s, 40 * s); }},
        {"centred fixed size",
         [this](hunt::test::UiFixture&, Canvas* c) {
             return Make(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
         },
         [](float W, float H, float s) { return Rect(W / 2 - 100 * s, H / 2 - 50 * s, 200 * s, 100 * s); }},
        {"bottom bar over the right half",
         [this](hunt::test::UiFixture&, Canvas* c) {
             return Make(c, {0.5f, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 50});
         },
         [](float W, float, float s) { return Rect(W / 2, 5 * s, W / 2, 50 * s); }},
        {"bottom-right with pivot at its corner",
         [this](hunt::test::UiFixture&, Canvas* c) {
             return Make(c, {1, 0}, {1, 0}, {1, 0}, {-8, 8}, {64, 32});
         },
         [](float W, float, float s) { return Rect(W - 72 * s, 8 * s, 64 * s, 32 * s); }},
    };

    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    scaler->SetMatchWidthOrHeight(0.5f);
    std::vector<RectTransform*> rects;
    for (auto& c : cases) {
        rects.push_back(c.build(*this, canvas));
    }

    struct ScreenSize {
        int w, h;
        float scale;
    };
    // 1600 x 900 against 800 x 600 halfway between width and height: 2^((1 + log2 1.5) / 2) = sqrt(3).
    for (ScreenSize screen : {ScreenSize{800, 600, 1.0f}, ScreenSize{1600, 900, std::sqrt(3.0f)}}) {
        Screen::SetSize(screen.w, screen.h);
        // The new size must be worked into the scale before the factor and the rectangles are
        // read.
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), screen.scale, 1e-4f);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            Rect want =
                cases[i].expected(static_cast<float>(screen.w), static_cast<float>(screen.h), screen.scale);
            EXPECT_TRUE(RectNear(ScreenRect(rects[i]), want, 0.02f)) << cases[i].name << " at " << screen.w;
        }
    }
    // The frame loop follows a resize by itself.
    Screen::SetSize(800, 600);
    Frames(1);
    // This is the top-left case back at scale 1: 600 - 70 = 530. No forced update precedes it,
    // only the frame.
    EXPECT_TRUE(RectNear(ScreenRect(rects[1]), Rect(20, 530, 120, 40)));
}

TEST(CanvasScalerFactor, BlendsWidthAndHeightOnALogScale) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // The factor is 2 to the power of the blended base 2 logarithms of the two ratios. For 1600 x
    // 300 halfway the ratios 2 and 0.5 have logarithms 1 and -1, which cancel to a factor of 1; a
    // plain average would give 1.25. When both ratios agree, as for 400 x 300, the match value
    // makes no difference.
    for (const Case& c : std::vector<Case>{{{800, 600}, 0.0f, 1.0f},
                                           {{1600, 600}, 0.0f, 2.0f},
                                           {{1600, 600}, 1.0f, 1.0f},
                                           {{1600, 1200}, 0.5f, 2.0f},
                                           {{1600, 300}, 0.5f, 1.0f},
                                           {{400, 300}, 0.3f, 0.5f}}) {
        CanvasScaler scaler;
        scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({800, 600});
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
    }
    // Without a mode set, the scaler returns its fixed factor whatever the screen size.
    CanvasScaler constant;
    constant.SetScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(constant.ComputeScaleFactor({1920, 1080}), 1.5f);
}

TEST_F(RectTransformTests, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
    Canvas* canvas = MakeCanvas();
    for (Vector2 pivot : {Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{1, 0.25f}}) {
        RectTransform* r = MakeRect("r", canvas, {0.25f, 0.25f}, {0.75f, 0.5f});
        r->SetPivot(pivot);
        r->SetOffsetMin({5, 6});
        r->SetOffsetMax({-7, 8});
        // Both offsets must read back for every pivot: setting offsetMax may not disturb
        // offsetMin. Their difference is the size delta, -7 - 5 = -12 and 8 - 6 = 2. The left edge
        // is 200 + 5 = 205 and the width 400 - 12 = 388.
        EXPECT_TRUE(r->offsetMin() == Vector2(5, 6)) << pivot.x;
        EXPECT_TRUE(r->offsetMax() == Vector2(-7, 8)) << pivot.x;
        EXPECT_TRUE(r->sizeDelta() == Vector2(-12, 2));
        // Anchors span 400 x 150 of the 800 x 600 canvas.
        EXPECT_TRUE(RectNear(ScreenRect(r), Rect(205, 156, 388, 152)));
        EXPECT_FLOAT_EQ(r->rect().width, 388);
    }
}

TEST_F(RectTransformTests, ChildrenFollowTheirParentsSizeAtOnce) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    RectTransform* corner = MakeRect("corner", panel, {1, 1}, {1, 1}, {-10, -10}, {20, 20});
    RectTransform* fill = MakeRect("fill", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The corner's centre sits 10 in from the panel's top-right corner.
    EXPECT_TRUE(RectNear(ScreenRect(corner), Rect(480, 380, 20, 20)));
    // The panel now reaches from (200, 150) to (600, 450), so the corner's centre belongs at (600
    // - 10, 450 - 10). Its anchored position stays the same because it is measured from the
    // parent's edge.
    panel->SetSizeDelta({400, 300});
    // No frame ran: the children's Transforms moved with the parent's edge already.
    EXPECT_NEAR(corner->transform()->position().x, 590, 1e-3f);
    EXPECT_NEAR(corner->transform()->position().y, 440, 1e-3f);
    EXPECT_TRUE(corner->anchoredPosition() == Vector2(-10, -10));
    EXPECT_TRUE(RectNear(ScreenRect(fill), Rect(200, 150, 400, 300)));
}

TEST_F(RectTransformTests, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    // Anchored to the canvas's bottom-left corner, the element has the same numbers for anchored
    // position and world position, so the link can be checked in both directions.
    RectTransform* r = MakeRect("r", canvas, {0, 0}, {0, 0}, {50, 50}, {10, 10});
    r->transform()->SetPosition({300, 200, 0});
    EXPECT_TRUE(r->anchoredPosition() == Vector2(300, 200));
    r->SetAnchoredPosition({60, 70});
    EXPECT_NEAR(r->transform()->position().x, 60, 1e-4f);
    EXPECT_NEAR(r->transform()->position().y, 70, 1e-4f);
}

TEST_F(RectTransformTests, ReparentingWithoutKeepingWorldKeepsTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("a", canvas, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    RectTransform* b = MakeRect("b", canvas, {1, 1}, {1, 1}, {-100, -100}, {100, 100});
    RectTransform* item = MakeRect("item", a, {0, 1}, {0, 1}, {10, -10}, {20, 20});
    // The false argument keeps the values relative to the parent and lets the world position
    // change: the item's centre jumps from (60, 140) to (660, 540).
    item->transform()->SetParent(b->transform(), false);
    EXPECT_TRUE(item->anchoredPosition() == Vector2(10, -10));
    // b's top-left corner is at (650, 550); the item's centre sits 10 right and 10 down from it.
    EXPECT_TRUE(RectNear(ScreenRect(item), Rect(650, 530, 20, 20)));
}

TEST_F(RectTransformTests, InsetFromParentEdgesPlacesAndSizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {0, 0}, {200, 200}, {200, 100});
    RectTransform* r = MakeRect("r", panel);
    // Each call sets one axis and must leave the other alone. The right edge lies at 300 - 10 =
    // 290, so x starts at 240; the top lies at 250 - 5 = 245, so y starts at 225.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 50);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    // panel covers (100, 150) to (300, 250).
    EXPECT_TRUE(RectNear(ScreenRect(r), Rect(240, 225, 50, 20)));
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 80);
    EXPECT_FLOAT_EQ(r->rect().width, 80);
}

TEST_F(RectTransformTests, ScreenPointsMapIntoRotatedAndScaledRectangles) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("r", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    r->transform()->SetLocalScale({2, 2, 1});
    // Turned a quarter and doubled: 80 wide and 200 tall around the screen's centre.
    Vector2 local;
    // The point is 80 above the centre. Undoing the quarter turn makes that 80 along local x, and
    // undoing the doubling makes it 40.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {400, 380}, nullptr, local));
    EXPECT_NEAR(local.x, 40, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {430, 390}));
    // 60 to the right of the centre becomes -30 in local y, beyond the half height of 20. The next
    // point maps to local x -49.75, just inside the half width of 50.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {460, 300}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {370, 200.5f}));
}

// The object keeps its rectangle at hand; what it hands out must follow components coming and going,
// and a child's placement must follow its parent's rectangle appearing and disappearing.
TEST_F(RectTransformTests, AnObjectsRectangleFollowsRectanglesAddedAndRemoved) {
    Canvas* canvas = MakeCanvas();
    GameObject* holder = GameObject::Create("Holder", canvas->transform());
    RectTransform* child = MakeRect("Child", holder->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    EXPECT_EQ(RectTransform::Of(holder), nullptr);
    EXPECT_EQ(child->rect().size(), Vector2(0, 0)) << "no parent rectangle: stretches over nothing";

    auto* first = holder->AddComponent<RectTransform>();
    // The child was made before this rectangle existed, yet its stretched anchors must pick up the
    // new size without being set again.
    first->SetSizeDelta({300, 200});
    EXPECT_EQ(RectTransform::Of(holder), first);
    EXPECT_EQ(holder->GetComponent<RectTransform>(), first);
    EXPECT_EQ(child->parentRectTransform(), first);
    EXPECT_EQ(child->rect().size(), Vector2(300, 200));

    auto* second = holder->AddComponent<RectTransform>();
    second->SetSizeDelta({50, 40});
    EXPECT_EQ(RectTransform::Of(holder), first) << "the first one counts, as GetComponent finds it";

    // Destruction is complete when the call returns, so the checks can follow directly and `first`
    // must not be used again. The second rectangle takes over, and the child shrinks to its 50 x
    // 40.
    Object::DestroyImmediate(first);
    EXPECT_EQ(RectTransform::Of(holder), second);
    EXPECT_EQ(holder->GetComponent<RectTransform>(), second);
    EXPECT_EQ(child->rect().size(), Vector2(50, 40));

    Object::DestroyImmediate(second);
    EXPECT_EQ(RectTransform::Of(holder), nullptr);
    // The canvas above the holder has a rectangle, but it does not step in: only the direct parent
    // counts.
    EXPECT_EQ(child->parentRectTransform(), nullptr);
    EXPECT_EQ(child->rect().size(), Vector2(0, 0));
    EXPECT_EQ(RectTransform::Of(canvas->gameObject()), canvas->GetComponent<RectTransform>());
}
