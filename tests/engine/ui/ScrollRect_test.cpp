/*
 * Drives a scroll view by pointer, wheel, scrollbar and code, and checks where its content ends
 * up. The fixture builds the view anew for each test, and y() reads the content's offset: 0 shows
 * the top, and 600 units of content in a 200-unit viewport leave 400 to scroll. The normalized
 * position runs the other way, from 1 at the top to 0 at the bottom, so y = (1 - n) * 400. Setting
 * a position or turning the wheel moves the content at once, while gliding, springing back and
 * layout need frames to run.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A 200 x 200 vertical scroll view in the screen's middle (y 200 to 400) over 600 units of content
// hanging from the viewport's top.
class ScrollTests : public hunt::test::UiFixture {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect("Scroll View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        RectTransform* viewport = MakeRect("Viewport", view, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        viewport->gameObject()->AddComponent<RectMask2D>();
        viewport->gameObject()->AddComponent<Image>();
        // Stretched across the viewport and hung from its top edge. With the pivot moved to the
        // top as well, a change of height grows the content downwards and leaves y() alone.
        content = MakeRect("Content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 600});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        scroll->SetHorizontal(false);
        scroll->onValueChanged().AddListener([this](Vector2 p) { reported.push_back(p); });
        Frames(1);
    }

    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> reported;
};

} // namespace

TEST_F(ScrollTests, ClampedContentStopsAtTheViewportsEdges) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The pointer travels 1000 pixels up, far more than the 400 there are to scroll, so the result
    // comes from the clamp and not from the drag's length.
    DragPointer({400, 250}, {400, 1250}, 20);
    EXPECT_FLOAT_EQ(y(), 400.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(y(), 400.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    DragPointer({400, 390}, {400, -600}, 20);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
}

TEST_F(ScrollTests, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    Press({400, 390});
    Move({400, 380}); // past the drag threshold: the drag starts here
    Move({400, 290});
    // Pulled 90 down past the top, the content follows only part of the way.
    float stretched = y();
    EXPECT_LT(stretched, -30.0f);
    EXPECT_GT(stretched, -90.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(y(), stretched); // held while dragging
    Release({400, 290});
    // A sixth of a second later it is well on its way back; a second later it is home.
    Frames(10);
    // Both sides are negative: content stretched to -60 has to be above -30 by now.
    EXPECT_GT(y(), stretched / 2);
    Seconds(1.0f);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
}

TEST_F(ScrollTests, AReleasedFlickGlidesOnAndSlowsDown) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Press({400, 250});
    Vector2 p{400, 250};
    // A frame follows each move so that the drag takes time: 12 pixels in a sixtieth of a second
    // is about 720 a second, well over the 100 asked for below.
    for (int i = 0; i < 6; ++i) {
        p.y += 12;
        Move(p);
        Frames(1);
    }
    Release(p);
    float released = y();
    EXPECT_GT(scroll->velocity().y, 100.0f);
    Frames(1);
    float step1 = y() - released;
    Frames(1);
    float step2 = y() - released - step1;
    EXPECT_GT(step1, 0.0f);
    EXPECT_LT(step2, step1);
    Seconds(5.0f);
    EXPECT_LE(y(), 400.0f);
    // The glide has to end in rest, not creep on at an ever smaller speed.
    EXPECT_TRUE(scroll->velocity() == Vector2::zero);
}

TEST_F(ScrollTests, NormalizedPositionMovesTheContentAndIsReported) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    // (1 - 0.25) * 400 = 300. The content moves without a frame, but the report is looked for only
    // after one.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 300.0f, 1e-3f);
    Frames(1);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.25f, 1e-5f);
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_NEAR(y(), 400.0f, 1e-3f);
}

TEST_F(ScrollTests, TheWheelScrollsByTheSensitivity) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(30);
    // Turning the wheel towards the user shows what is further down.
    events().InjectScroll(-1, {400, 300}, {0, -1});
    EXPECT_FLOAT_EQ(y(), 30.0f);
    // Five notches up ask for 5 * 30 = 150 units while just 30 are left above, so the content
    // stops at the top.
    events().InjectScroll(-1, {400, 300}, {0, 5});
    EXPECT_FLOAT_EQ(y(), 0.0f);
}

TEST_F(ScrollTests, ALinkedScrollbarFollowsAndDrives) {
    RectTransform* bar = MakeRect("Scrollbar", scroll, {1, 0}, {1, 1}, {10, 0}, {20, 0});
    RectTransform* area = MakeRect("Sliding Area", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect("Handle", area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    handle->gameObject()->AddComponent<Image>();
    auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->SetHandleRect(handle);
    scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
    scroll->SetVerticalScrollbar(scrollbar);
    Frames(1);
    // The handle's size is the visible share of the content, 200 of 600.
    EXPECT_NEAR(scrollbar->size(), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-4f);
    // Halfway through the 400 hidden units is 200, and the content is there before another frame
    // runs.
    scrollbar->SetValue(0.5f);
    EXPECT_NEAR(y(), 200.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    EXPECT_NEAR(scrollbar->value(), 0.0f, 1e-4f);
}

// A list whose content grows with its rows (a layout group and a fitter), left still for a while:
// rows added or grown later still resize the content, and the scroll position follows the new size.
TEST_F(ScrollTests, RowsAddedToAStillListGrowTheContentItScrolls) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Rows keep their preferred height instead of sharing out spare room, so the content's height
    // is their sum: four rows of 100 make 400.
    layout->SetChildForceExpandHeight(false);
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<LayoutElement*> rows;
    auto addRow = [&] {
        RectTransform* row = MakeRect("Row", content);
        rows.push_back(row->gameObject()->AddComponent<LayoutElement>());
        rows.back()->SetPreferredHeight(100);
    };
    for (int i = 0; i < 4; ++i) {
        addRow();
    }
    Frames(10);
    EXPECT_FLOAT_EQ(content->rect().height, 400.0f);
    scroll->SetVerticalNormalizedPosition(0.0f); // the bottom: 200 hidden above
    Frames(10);
    EXPECT_FLOAT_EQ(y(), 200.0f);

    addRow();
    addRow();
    // One frame lays out the new rows. y() stays at 200 while the hidden part grows from 200 to
    // 400, so the normalized position goes from 0 to 1 - 200 / 400 = 0.5.
    Frames(1);
    EXPECT_FLOAT_EQ(content->rect().height, 600.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f) << "200 of the 400 hidden are above";

    Frames(10);
    // The first row now takes 300 and the other five 100 each: 800 in all, of which 600 are
    // hidden.
    rows[0]->SetPreferredHeight(300);
    Frames(1);
    EXPECT_FLOAT_EQ(content->rect().height, 800.0f);
    reported.clear();
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(y(), 600.0f);
    EXPECT_FALSE(reported.empty());
}
