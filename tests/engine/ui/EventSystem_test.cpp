/*
 * Sends simulated pointer input at canvases and checks which objects receive which events, and in
 * what order. Two records collect the results: buttons from MakeButton push their name to clicks,
 * and EventRecorder components push "<object>.<event>" to journal. Input goes in as screen pixels
 * with the origin at the lower left, on a screen of 800 x 600, so {400, 300} is the centre, where
 * UI made at position {0, 0} sits. A test builds its canvases first, then makes a gesture, then
 * compares the whole record, so an extra event fails it just as a lost one does.
 */
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes every pointer event it gets as "<object>.<event>".
class EventRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IScrollHandler {
public:
    // The journal is borrowed, not owned. Several recorders may share one, which is how a test
    // sees the order of events across objects.
    explicit EventRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("click");
        lastClickCount = e.clickCount;
    }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        // Sums the deltas over the whole drag, whereas OnScroll keeps just the latest value.
        dragDelta += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnScroll(PointerEventData& e) override {
        Note("scroll");
        scrolled = e.scrollDelta;
    }

    int lastClickCount = 0;
    Vector2 dragDelta;
    Vector2 scrolled;

private:
    void Note(const char* what) { journal_->push_back(name() + "." + what); }
    std::vector<std::string>* journal_;
};

class Events : public hunt::test::UiFixture {
protected:
    // A button in the middle of a canvas, counting its clicks.
    Button* MakeButton(Component* parent, const std::string& name = "Button", Vector2 position = {0, 0}) {
        Image* image = MakeImage(name, parent, position, {160, 40});
        auto* button = image->gameObject()->AddComponent<Button>();
        // name is captured by value because the parameter may refer to a temporary, such as the
        // default argument, that is gone long before a click.
        button->onClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(Events, AClickAtTheButtonsCentreFiresItsClickOnce) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas);
    Click(Centre(button->GetComponent<RectTransform>()));
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
    Frames(2);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Events, AClickThroughACanvasGroupThatLetsRaysPassReachesWhatIsBehind) {
    // Both buttons lie at the screen centre, so the sorting orders 0 and 10 alone decide that the
    // front one takes the first click.
    Canvas* back = MakeCanvas("Back", 0);
    MakeButton(back, "Behind");
    Canvas* front = MakeCanvas("Front", 10);
    Button* top = MakeButton(front, "Front button");
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();

    Click({400, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front button"});
    group->SetBlocksRaycasts(false);
    Click(Centre(top->GetComponent<RectTransform>()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front button", "Behind"}));
}

TEST_F(Events, NoClickWhenTheButtonCannotTakeIt) {
    struct Case {
        std::string name;
        std::function<void(Button*, Canvas*)> setUp;
        // The gesture gets the fixture as a UiFixture reference, so the input helpers it calls
        // have to be public there: protected access would not work through a base reference.
        std::function<void(hunt::test::UiFixture&, Vector2)> gesture;
    };
    auto click = [](hunt::test::UiFixture& f, Vector2 p) { f.Click(p); };
    std::vector<Case> cases = {
        {"not interactable", [](Button* b, Canvas*) { b->SetInteractable(false); }, click},
        {"group not interactable",
         [](Button* b, Canvas*) { b->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
         click},
        {"group lets rays pass",
         [](Button*, Canvas* c) { c->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         click},
        {"canvas disabled", [](Button*, Canvas* c) { c->SetEnabled(false); }, click},
        {"ray caster disabled",
         [](Button*, Canvas* c) { c->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, click},
        {"object inactive", [](Button* b, Canvas*) { b->gameObject()->SetActive(false); }, click},
        {"image not a ray target",
         [](Button* b, Canvas*) { b->GetComponent<Image>()->SetRaycastTarget(false); }, click},
        {"released elsewhere", [](Button*, Canvas*) {},
         [](hunt::test::UiFixture& f, Vector2 p) {
             f.Press(p);
             // The point {10, 10} is far from the button, which covers x 320 to 480 and y 280 to
             // 320.
             f.Release({10, 10});
         }},
        {"dragged inside a draggable parent",
         [this](Button*, Canvas* c) { c->gameObject()->AddComponent<EventRecorder>(&journal); },
         [](hunt::test::UiFixture& f, Vector2 p) {
             f.Press(p);
             // Thirty pixels is past the drag threshold but still over the button. The canvas's
             // recorder handles the drag while the button takes the press, so even a release back
             // at the starting point must not click.
             f.Move(p + Vector2{30, 0});
             f.Move(p);
             f.Release(p);
         }},
    };
    for (const Case& c : cases) {
        // Each case changes components in its own way, so it starts from a fresh engine state.
        // clicks belongs to the test, not the engine, and has to be emptied separately.
        Restart();
        Screen::SetSize(800, 600);
        clicks.clear();
        Canvas* canvas = MakeCanvas();
        Button* button = MakeButton(canvas);
        // Taken before setUp, so that a disabled canvas or an inactive button can't affect where
        // the gesture lands.
        Vector2 centre = Centre(button->GetComponent<RectTransform>());
        c.setUp(button, canvas);
        c.gesture(*this, centre);
        EXPECT_TRUE(clicks.empty()) << c.name;
    }
}

TEST_F(Events, RaycastAllListsHitsTopMostFirst) {
    Canvas* low = MakeCanvas("Low", 0);
    MakeImage("LowImage", low);
    Canvas* high = MakeCanvas("High", 3);
    Image* panel = MakeImage("Panel", high, {0, 0}, {300, 300});
    MakeImage("PanelChild", panel);
    MakeImage("Sibling", high);
    // Centred at {700, 500}, away from the ray at {400, 300}, so it must be absent from the hits.
    MakeImage("Elsewhere", high, {300, 200});
    // As the last sibling on the top canvas it would head the list if it were a ray target.
    Image* ghost = MakeImage("Ghost", high);
    ghost->SetRaycastTarget(false);

    PointerEventData data;
    data.position = {400, 300};
    std::vector<RaycastResult> hits;
    events().RaycastAll(data, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) {
        names.push_back(h.gameObject->name());
    }
    // The higher canvas comes first. Within it a later sibling lies over an earlier one and a
    // child over its parent, so Sibling precedes PanelChild and PanelChild precedes Panel.
    EXPECT_EQ(names, (std::vector<std::string>{"Sibling", "PanelChild", "Panel", "LowImage"}));
    for (int i = 0; i < static_cast<int>(hits.size()); ++i) {
        EXPECT_EQ(hits[static_cast<std::size_t>(i)].index, i);
    }

    // A canvas's own ray caster sees only its canvas.
    hits.clear();
    low->GetComponent<GraphicRaycaster>()->Raycast(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "LowImage");
}

TEST_F(Events, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    Canvas* canvas = MakeCanvas();
    Image* card = MakeImage("Card", canvas, {0, 0}, {300, 300});
    card->gameObject()->AddComponent<EventRecorder>(&journal);
    // Label has no handlers of its own, yet it is the object hit, so the events have to climb one
    // level to reach Card.
    Image* label = MakeImage("Label", card);
    Click(Centre(label->GetComponent<RectTransform>()));
    EXPECT_EQ(journal, (std::vector<std::string>{"Card.enter", "Card.down", "Card.up", "Card.click"}));
}

TEST_F(Events, EnterAndExitFollowThePointerAcrossObjects) {
    Canvas* canvas = MakeCanvas();
    Image* a = MakeImage("A", canvas, {-150, 0});
    Image* b = MakeImage("B", canvas, {150, 0});
    a->gameObject()->AddComponent<EventRecorder>(&journal);
    b->gameObject()->AddComponent<EventRecorder>(&journal);
    Move({250, 300});
    // Still over A, so this move must not add a second enter.
    Move({260, 300});
    Move({550, 300});
    Move({20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"A.enter", "A.exit", "B.enter", "B.exit"}));
    EXPECT_FALSE(events().IsPointerOverGameObject());
    Move({550, 300});
    EXPECT_TRUE(events().IsPointerOverGameObject());
}

TEST_F(Events, AStillPointerNoticesUiThatHidesUnderIt) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Panel", canvas)->gameObject()->AddComponent<EventRecorder>(&journal);
    Move({400, 300});
    ASSERT_TRUE(events().IsPointerOverGameObject());
    canvas->SetEnabled(false);
    // The pointer is not moved again: running a frame has to be enough to refresh what lies under
    // it.
    Frames(1);
    EXPECT_FALSE(events().IsPointerOverGameObject());
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel.enter", "Panel.exit"}));
}

TEST_F(Events, ADragPastTheThresholdBeginsDragsAndEnds) {
    Canvas* canvas = MakeCanvas();
    Image* handle = MakeImage("Handle", canvas);
    auto* recorder = handle->gameObject()->AddComponent<EventRecorder>(&journal);
    Press({400, 300});
    Move({404, 300}); // under the 10 pixel threshold: no drag yet
    // The dragged object takes the press too, so its release over it still counts as a click.
    Move({430, 300});
    // The deltas run from the previous pointer position, not from the press: 430 - 404 = 26, then
    // {10, 10}, which makes {36, 10}. The first 4 pixels came before the drag began and are not in
    // the sum.
    Move({440, 310});
    Release({440, 310});
    EXPECT_EQ(journal, (std::vector<std::string>{"Handle.enter", "Handle.down", "Handle.begin", "Handle.drag",
                                                 "Handle.drag", "Handle.up", "Handle.click", "Handle.end"}));
    EXPECT_TRUE(recorder->dragDelta == Vector2(36, 10));
}

TEST_F(Events, AFingerLeavesEverythingWhenItLifts) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Pad", canvas);
    image->gameObject()->AddComponent<EventRecorder>(&journal);
    // Pointer id 0 is a finger. Unlike the default pointer, which stays over the object after a
    // click, it has to send an exit once it lifts.
    Click({400, 300}, 0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Pad.enter", "Pad.down", "Pad.up", "Pad.click", "Pad.exit"}));
    EXPECT_FALSE(events().IsPointerOverGameObject(0));
}

TEST_F(Events, QuickSecondClicksCountAsADoubleClick) {
    Canvas* canvas = MakeCanvas();
    auto* recorder = MakeImage("Icon", canvas)->gameObject()->AddComponent<EventRecorder>(&journal);
    Click({400, 300});
    EXPECT_EQ(recorder->lastClickCount, 1);
    Frames(2);
    Click({400, 300});
    EXPECT_EQ(recorder->lastClickCount, 2);
    // A second is too long a gap for the clicks to belong together, so the count starts again at 1
    // instead of reaching 3.
    Seconds(1.0f);
    Click({400, 300});
    EXPECT_EQ(recorder->lastClickCount, 1);
}

TEST_F(Events, AMaskCutsOffHitsOutsideItsRectangle) {
    Canvas* canvas = MakeCanvas();
    // The mask covers x 350 to 450 and y 250 to 350. The second button, centred at {400, 500}, is
    // on the screen but wholly outside it.
    RectTransform* viewport = MakeRect("Viewport", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeButton(viewport, "Inside", {0, 0});
    MakeButton(viewport, "Scrolled out", {0, 200});
    Click({400, 300});
    Click({400, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"Inside"});
}

TEST_F(Events, ScrollGoesToTheObjectUnderThePointer) {
    Canvas* canvas = MakeCanvas();
    auto* recorder = MakeImage("List", canvas)->gameObject()->AddComponent<EventRecorder>(&journal);
    events().InjectScroll(-1, {400, 300}, {0, 2});
    events().InjectScroll(-1, {10, 10}, {0, 2});
    // Counts one kind of entry rather than comparing the whole journal, since other pointer events
    // may be noted too. The scroll at {10, 10} misses the list and must add nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "List.scroll"), 1);
    EXPECT_TRUE(recorder->scrolled == Vector2(0, 2));
}

TEST_F(Events, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas);
    // Added between two working listeners, so the result shows that the one before and the one
    // after both run.
    button->onClick().AddListener([] { throw std::runtime_error("boom"); });
    button->onClick().AddListener([this] { clicks.push_back("after"); });
    Click({400, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button", "after"}));
    EXPECT_EQ(log_.Count(LogLevel::Error, "boom"), 1);
}

TEST_F(Events, WorldSpaceCanvasesAreHitThroughTheirCamera) {
    auto* eye = GameObject::Create("Eye")->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas("Sign");
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldCamera(eye);
    auto* rect = canvas->GetComponent<RectTransform>();
    rect->SetSizeDelta({400, 300});
    // A 4 x 3 panel ten units in front of the camera.
    canvas->transform()->SetPosition({0, 0, 10});
    canvas->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    MakeButton(canvas, "Left", {-100, 0});
    MakeButton(canvas, "Right", {100, 0});
    // Position and scale must be set before this line, because the click point is found by
    // projecting the button's centre from canvas space through the world to the screen.
    Vector3 right = eye->WorldToScreenPoint(canvas->transform()->TransformPoint({100, 0, 0}));
    Click({right.x, right.y});
    // With buttons 160 wide centred at -100 and 100, canvas x from -20 to 20 is a gap. Screen x
    // 400 falls in it, so this click hits neither.
    Click({400, 550});
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

TEST_F(Events, ACameraCanvasCoversItsCamerasView) {
    auto* eye = GameObject::Create("Eye")->AddComponent<Camera>();
    eye->SetRect({0.5f, 0, 0.5f, 1});
    Canvas* canvas = MakeCanvas("Hud");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(eye);
    RectTransform* corner = MakeRect("Corner", canvas, {0, 0}, {0, 0}, {25, 25}, {50, 50});
    // No frame has run yet, so the layout has to be brought up to date before the rectangle is
    // measured.
    Canvas::ForceUpdateCanvases();
    // The right half of the screen: the canvas's lower-left corner is at x 400.
    EXPECT_TRUE(hunt::test::RectNear(ScreenRect(corner), Rect(400, 0, 50, 50)));
}

TEST_F(Events, ComponentsAddedOrRemovedLaterTakeEffect) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas);
    // Lets the system run once with the button as it is, so the group added next is a real change
    // to existing UI.
    Frames(1);
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Click({400, 300});
    EXPECT_TRUE(clicks.empty());
    Object::DestroyImmediate(group);
    Click({400, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}
