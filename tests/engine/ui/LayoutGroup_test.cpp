/*
 * Checks the layout groups and the size fitter by building a small tree under an 800 x 600 canvas,
 * updating it and comparing screen rectangles. Positions are read only after
 * Canvas::ForceUpdateCanvases() or a frame, since that is when the layout is applied. A rectangle
 * is given by its bottom-left corner and size with y pointing up, so the first row of a group has
 * the highest y.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <vector>

using namespace engine;
using hunt::test::RectNear;

namespace {

class Layout : public hunt::test::UiFixture {
protected:
    // A child with a layout element asking for `preferred` along both axes.
    RectTransform* Child(Component* parent, Vector2 preferred, Vector2 flexible = {-1, -1}) {
        RectTransform* r = MakeRect("child", parent);
        auto* e = r->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferred.x);
        e->SetPreferredHeight(preferred.y);
        // The default of -1 claims no share of leftover room, so such a child stays at its
        // preferred size unless the group expands it.
        e->SetFlexibleWidth(flexible.x);
        e->SetFlexibleHeight(flexible.y);
        return r;
    }
};

} // namespace

TEST_F(Layout, AVerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas();
    // 200 x 400 in the middle: x 300 to 500, y 100 to 500.
    RectTransform* panel = MakeRect("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 400});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. From the panel's top at 500, a starts at 500 - 20 -
    // 50 = 430, b at 430 - 5 - 60 = 365 and c at 365 - 5 - 70 = 290. Widths still expand by
    // default, giving 200 - 20 = 180 instead of 40.
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(panel, {40, 50});
    RectTransform* b = Child(panel, {40, 60});
    RectTransform* c = Child(panel, {40, 70});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(RectNear(ScreenRect(a), Rect(310, 430, 180, 50)));
    EXPECT_TRUE(RectNear(ScreenRect(b), Rect(310, 365, 180, 60)));
    EXPECT_TRUE(RectNear(ScreenRect(c), Rect(310, 290, 180, 70)));
    EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 50 + 60 + 70 + 10);

    // Hidden and ignoring children make no room.
    b->gameObject()->SetActive(false);
    Child(panel, {40, 30})->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Canvas::ForceUpdateCanvases();
    // Without b, c moves up by b's height and one gap: 290 + 60 + 5 = 355.
    EXPECT_TRUE(RectNear(ScreenRect(c), Rect(310, 355, 180, 70)));
}

TEST_F(Layout, AHorizontalGroupSharesLeftoverWidthByFlexibleSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeRect("bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    // Left on, this would stretch the children over the bar's height of 40, and there would be
    // nothing to centre.
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = Child(bar, {50, 20}, {1, -1});
    RectTransform* b = Child(bar, {50, 30}, {3, -1});
    Canvas::ForceUpdateCanvases();
    // 300 left over: a quarter to the first, three quarters to the second; heights centred.
    EXPECT_TRUE(RectNear(ScreenRect(a), Rect(200, 290, 125, 20)));
    EXPECT_TRUE(RectNear(ScreenRect(b), Rect(325, 285, 275, 30)));
}

TEST_F(Layout, AGroupThatDoesNotControlSizesOnlyPlacesAndAligns) {
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeRect("bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    // The row is 60 + 10 + 40 = 110 wide and ends at the bar's right edge, so it starts at 600 -
    // 110 = 490. Both children rest on the bottom edge at 250 and keep their own sizes.
    group->SetChildAlignment(TextAnchor::LowerRight);
    group->SetSpacing(10);
    RectTransform* a = MakeRect("a", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 30});
    RectTransform* b = MakeRect("b", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 50});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(RectNear(ScreenRect(a), Rect(490, 250, 60, 30)));
    EXPECT_TRUE(RectNear(ScreenRect(b), Rect(560, 250, 40, 50)));
}

TEST_F(Layout, AGridFillsRowsOfFixedColumns) {
    Canvas* canvas = MakeCanvas();
    // 200 x 200 from (300, 200) to (500, 400).
    RectTransform* grid = MakeRect("grid", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({50, 40});
    layout->SetSpacing({10, 5});
    layout->SetPadding({4, 0, 6, 0});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(MakeRect("cell", grid));
    }
    Canvas::ForceUpdateCanvases();
    struct Expect {
        int index;
        Rect rect;
    };
    // Columns are 50 + 10 = 60 apart and rows 40 + 5 = 45. Cell 0 starts at 300 + 4 = 304 and 400
    // - 6 - 40 = 354; cell 6 is alone in the third row, at 354 - 90 = 264.
    for (const Expect& e : std::vector<Expect>{{0, Rect(304, 354, 50, 40)},
                                               {2, Rect(424, 354, 50, 40)},
                                               {3, Rect(304, 309, 50, 40)},
                                               {6, Rect(304, 264, 50, 40)}}) {
        EXPECT_TRUE(RectNear(ScreenRect(cells[static_cast<std::size_t>(e.index)]), e.rect)) << e.index;
    }
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 6 + 3 * 40 + 2 * 5);
}

TEST_F(Layout, AFitterSizesScrollContentToItsRows) {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = MakeRect("content", canvas, {0, 1}, {1, 1}, {0, 0}, {0, 10});
    // With the pivot on the top edge, a height set by the fitter grows downwards and the top stays
    // at 600. Five rows of 30 and four gaps of 4 make 166.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(4);
    group->SetChildForceExpandHeight(false);
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 5; ++i) {
        Child(content, {10, 30});
    }
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(content->rect().height, 5 * 30 + 4 * 4);
    EXPECT_TRUE(RectNear(ScreenRect(content), Rect(0, 600 - 166, 800, 166)));
    // A row added later is laid out by the next frame.
    Child(content, {10, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(content->rect().height, 6 * 30 + 5 * 4);
}
