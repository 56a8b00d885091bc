/*
 * Checks what canvases draw: the quads, colours, clips and order in the renderer's 2-D list, and,
 * where a GL context can be made, the pixels themselves. Tests build a small hierarchy, run a
 * frame and read the list that this frame left behind. The last two tests guard the skipping of
 * work in still frames. They use the system's refresh count to show that no layout was done, and
 * compare the list with one rebuilt from nothing to show that no change was missed.
 */
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// What one quad of the canvases' list looks like.
struct DrawnQuad {
    Rect bounds;
    Color color;
    // Points into the list the quad was read from, so it is good only until that list changes or
    // goes away. Read the quads again after each frame.
    const DrawCommand2D* command;
};

// Reads the draw list back as quads, so tests can speak of rectangles and colours instead of
// vertices and indices. No window is opened for this.
class CanvasDrawing : public hunt::test::UiFixture {
protected:
    // Asks for the renderer before a test builds canvases or runs frames; Quads() later reads the
    // list from the same instance.
    CanvasDrawing() { Renderer::Instance(); }

    // The quads of the last frame's canvas list, in draw order.
    std::vector<DrawnQuad> Quads() const { return QuadsOf(Renderer::Instance().drawList2D()); }
    static std::vector<DrawnQuad> QuadsOf(const DrawList2D& list) {
        std::vector<DrawnQuad> out;
        for (const DrawCommand2D& cmd : list.commands()) {
            // Relies on six indices per quad, the first of which names the first of four vertices
            // in a row. A command with firstIndex 6 and indexCount 12 holds two quads, found at 6
            // and 12. The bounds span the four corners, so a turned quad gives its enclosing box,
            // and the colour is that of the first corner alone.
            for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 6) {
                const auto& v = list.vertices();
                std::uint32_t base = list.indices()[i];
                Vector2 lo = v[base].position;
                Vector2 hi = v[base].position;
                for (std::uint32_t k = 0; k < 4; ++k) {
                    lo = Vector2::Min(lo, v[base + k].position);
                    hi = Vector2::Max(hi, v[base + k].position);
                }
                out.push_back({Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), v[base].color, &cmd});
            }
        }
        return out;
    }
};

} // namespace

TEST_F(CanvasDrawing, AnImageIsDrawnAtItsRectangleInItsColour) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Image", canvas, {100, -50}, {120, 60});
    image->SetColor({1, 0, 0, 1});
    Frames(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Positions count from the screen's centre at (400, 300) to the image's centre: 400 + 100 -
    // 120 / 2 = 440 and 300 - 50 - 60 / 2 = 220.
    EXPECT_TRUE(hunt::test::RectNear(quads[0].bounds, Rect(440, 220, 120, 60)));
    EXPECT_EQ(quads[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(quads[0].command->texture, nullptr);
}

TEST_F(CanvasDrawing, GroupsFadeTheirBranchAndHiddenCanvasesDrawNothing) {
    Canvas* canvas = MakeCanvas();
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {300, 300});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* independent = MakeImage("Independent", canvas, {200, 0}, {50, 50});
    auto* own = independent->gameObject()->AddComponent<CanvasGroup>();
    own->SetAlpha(0.8f);
    own->SetIgnoreParentGroups(true);
    Frames(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // The panel is faded by both groups, 0.5 * 0.5 = 0.25. The other image ignores the groups
    // above it and keeps its own 0.8.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.8f);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(panel->gameObject()), 0.25f);

    // A nested canvas hides its own part; the root hides everything.
    Canvas* nested = MakeRect("Nested", panel)->gameObject()->AddComponent<Canvas>();
    MakeImage("InNested", nested);
    nested->SetEnabled(false);
    Frames(1);
    // Still the two images from before: the one under the disabled nested canvas adds no quad.
    EXPECT_EQ(Quads().size(), 2u);
    canvas->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(CanvasDrawing, HigherSortingOrdersAreDrawnLater) {
    // The canvas to be drawn last is created first, so the order of creation cannot produce the
    // expected result.
    Canvas* top = MakeCanvas("Top", 5);
    MakeImage("TopImage", top)->SetColor(Color::blue);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    MakeImage("BottomImage", bottom)->SetColor(Color::green);
    Frames(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Color::green);
    EXPECT_EQ(quads[1].color, Color::blue);
}

TEST_F(CanvasDrawing, MasksClipTheDrawingToTheirRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("Viewport", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Row", viewport, {0, 30}, {100, 100});
    Frames(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The row spans y 280 to 380 and sticks out 30 above the mask, which ends at 350. The clip is
    // the mask's rectangle and travels with the draw command.
    EXPECT_TRUE(hunt::test::RectNear(quads[0].command->clip, Rect(350, 250, 100, 100)));
}

TEST_F(CanvasDrawing, ButtonsTintTheirImageWhileThePointerIsOverThem) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Button", canvas);
    auto* button = image->gameObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.highlightedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.pressedColor = Color(0.25f, 0.25f, 0.25f, 1);
    button->SetColors(colors);
    Move({400, 300});
    Frames(1);
    EXPECT_EQ(Quads()[0].color, Color(0.5f, 0.5f, 0.5f, 1));
    Press({400, 300});
    Frames(1);
    EXPECT_EQ(Quads()[0].color, Color(0.25f, 0.25f, 0.25f, 1));
    // The pointer is still down on the button here, so the disabled colour has to win over the
    // pressed one.
    button->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(Quads()[0].color, colors.disabledColor);
}

TEST_F(CanvasDrawing, LabelsDrawCoverageGlyphsInsideTheirRectangle) {
    Canvas* canvas = MakeCanvas();
    auto* text = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50})
                     ->gameObject()
                     ->AddComponent<Text>();
    text->SetText("Score");
    text->SetColor(Color::yellow);
    Frames(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 5u);
    for (const auto& q : quads) {
        EXPECT_TRUE(q.command->alphaIsCoverage);
        EXPECT_NE(q.command->texture, nullptr);
        // Only the glyphs' centres are tested, so an edge may reach slightly past the rectangle.
        EXPECT_TRUE(Rect(300, 275, 200, 50).Contains(q.bounds.center()));
        EXPECT_EQ(q.color, Color::yellow);
    }
}

TEST_F(CanvasDrawing, AScaledCanvasDrawsInScreenPixels) {
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleFactor(2);
    Image* image = MakeImage("Image", canvas, {10, 10}, {20, 20});
    Frames(1);
    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Offset and size both double: the centre lies 20 pixels right of and above (400, 300), and
    // the image is 40 wide, so its lower-left corner falls on (400, 300).
    EXPECT_TRUE(hunt::test::RectNear(quads[0].bounds, Rect(400, 300, 40, 40)));
    EXPECT_TRUE(
        hunt::test::RectNear(ScreenRect(image->GetComponent<RectTransform>()), Rect(400, 300, 40, 40)));
}

namespace {

// Canvases drawn by the GL back end into real pixels (offscreen), when a context can be made.
class CanvasPixels : public hunt::test::UiFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            // Skipping in SetUp keeps the test body from running, so machines without a display
            // report a skip and not a failure.
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        if (!engine().Get<Window>().Open(options)) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
        // Gives the UI the window's size, so that canvas units and the pixels read back agree.
        Screen::SetSize(kWidth, kHeight);
    }

    Color32 At(const PixelImage& image, int x, int y) const {
        // Rows follow one another from the bottom up, so y counts as it does on the canvas. There
        // is no range check: x and y must lie inside the image.
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }
};

} // namespace

TEST_F(CanvasPixels, AnImageAndALabelReachTheScreen) {
    auto* eye = GameObject::Create("Main Camera")->AddComponent<Camera>();
    eye->SetClearFlags(CameraClearFlags::SolidColor);
    eye->SetBackgroundColor(Color::black);
    Canvas* canvas = MakeCanvas();
    Image* image =
        MakeRect("Button", canvas, {0, 0}, {0, 0}, {60, 40}, {80, 40})->gameObject()->AddComponent<Image>();
    image->SetColor(Color::red);
    auto* label =
        MakeRect("Label", canvas, {1, 1}, {1, 1}, {-80, -40}, {140, 60})->gameObject()->AddComponent<Text>();
    label->SetText("HUNT");
    label->SetFontSize(40);
    label->SetColor(Color::white);
    Frames(2);
    ASSERT_TRUE(Renderer::Instance().drawsPixels());
    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    // The image covers x 20 to 100 and y 20 to 60.
    Color32 inside = At(frame, 60, 40);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 40);
    Color32 outside = At(frame, 110, 40);
    EXPECT_LT(outside.r, 40);
    // The label covers x 170 to 310 and y 170 to 230: some of its pixels are lit, none outside.
    int lit = 0;
    for (int y = 170; y < 230; ++y) {
        for (int x = 170; x < 310; ++x) {
            // Green tells the white text from both the black background and the red image, which
            // have next to none.
            lit += At(frame, x, y).g > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200);
    int stray = 0;
    // A band of the same width and height as the label, ending 10 pixels below it.
    for (int y = 100; y < 160; ++y) {
        for (int x = 170; x < 310; ++x) {
            stray += At(frame, x, y).g > 128 ? 1 : 0;
        }
    }
    EXPECT_EQ(stray, 0);
}

namespace {

// Whether two 2-D lists hold exactly the same geometry and commands.
::testing::AssertionResult SameLists(const DrawList2D& actual, const DrawList2D& expected) {
    // Compares floats for equality and textures by address, since a skipped rebuild must give the
    // very list a full one gives. The counts come first because the loops index both lists by the
    // first one's sizes. Any mismatch in counts is reported through the number of vertices.
    const auto& av = actual.vertices();
    const auto& ev = expected.vertices();
    if (av.size() != ev.size() || actual.indices() != expected.indices() ||
        actual.commands().size() != expected.commands().size()) {
        return ::testing::AssertionFailure() << av.size() << " vertices, expected " << ev.size();
    }
    for (std::size_t i = 0; i < av.size(); ++i) {
        const Vertex2D& a = av[i];
        const Vertex2D& e = ev[i];
        if (a.position.x != e.position.x || a.position.y != e.position.y || a.uv.x != e.uv.x ||
            a.uv.y != e.uv.y || a.color.r != e.color.r || a.color.g != e.color.g || a.color.b != e.color.b ||
            a.color.a != e.color.a) {
            return ::testing::AssertionFailure() << "vertex " << i << " differs";
        }
    }
    for (std::size_t i = 0; i < actual.commands().size(); ++i) {
        const DrawCommand2D& a = actual.commands()[i];
        const DrawCommand2D& e = expected.commands()[i];
        if (a.texture != e.texture || a.firstIndex != e.firstIndex || a.indexCount != e.indexCount ||
            !(a.clip == e.clip) || a.alphaIsCoverage != e.alphaIsCoverage) {
            return ::testing::AssertionFailure() << "command " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// What the canvases draw when laid out and built again from nothing.
DrawList2D FullRebuild() {
    // Layout has to come first, as the list is built from the rectangles it leaves. The result
    // goes into a list of its own, so the renderer's last frame is not overwritten.
    Canvas::ForceUpdateCanvases();
    DrawList2D rebuilt;
    UISystem::Get().BuildDrawList(rebuilt);
    return rebuilt;
}

// A small HUD: a panel laying out a bar and a label, and an image under a plain object.
struct Hud {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    CanvasScaler* scaler = nullptr;
    Image* panel = nullptr;
    Image* bar = nullptr;
    Text* label = nullptr;
    GameObject* holder = nullptr; // no RectTransform
    Image* inner = nullptr;
    RectTransform* frame = nullptr; // a rectangle around `framed`
    Image* framed = nullptr;
};

// Something that happens to the HUD after it has stood still for a while.
struct HudChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and reach the objects
    // through the Hud they are given.
    void (*apply)(Hud& hud);
    bool shows = true; // false: the layout undoes it, the frame looks as before
};

} // namespace

// A HUD that stands still is neither laid out nor built again each frame; whatever changes next must
// still reach the screen: the frame after each change draws what a full rebuild draws.
TEST_F(CanvasDrawing, AChangeAfterStillFramesDrawsWhatAFullRebuildDraws) {
    const HudChange changes[] = {
        {"label text", [](Hud& h) { h.label->SetText("Score 1234"); }},
        {"image resized",
         [](Hud& h) {
             h.inner->rectTransform()->SetSizeDelta({120, 60});
         }},
        {"row grown in a layout",
         [](Hud& h) { h.bar->GetComponent<LayoutElement>()->SetPreferredHeight(90); }},
        {"image moved by its transform",
         [](Hud& h) {
             h.inner->transform()->SetLocalPosition({30, -20, 0});
         }},
        {"row moved inside a layout (which puts it back)",
         [](Hud& h) {
             h.bar->transform()->SetLocalPosition({40, 40, 0});
         },
         false},
        {"plain parent turned",
         [](Hud& h) {
             h.holder->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"colour",
         [](Hud& h) {
             h.bar->SetColor({0, 0, 1, 1});
         }},
        {"group faded", [](Hud& h) { h.group->SetAlpha(0.5f); }},
        {"fill", [](Hud& h) { h.bar->SetFillAmount(0.25f); }},
        {"object hidden", [](Hud& h) { h.bar->gameObject()->SetActive(false); }},
        {"child added to a layout",
         [](Hud& h) {
             auto* go = GameObject::Create("Added", h.panel->transform());
             go->AddComponent<RectTransform>();
             go->AddComponent<Image>()->SetColor({1, 1, 0, 1});
             go->AddComponent<LayoutElement>()->SetPreferredHeight(30);
         }},
        {"child moved to another parent",
         [](Hud& h) { h.inner->transform()->SetParent(h.panel->transform(), false); }},
        {"rectangle added to a plain object",
         [](Hud& h) {
             auto* rect = h.holder->AddComponent<RectTransform>();
             rect->SetAnchorMin({0, 0});
             rect->SetAnchorMax({0, 0});
         }},
        {"rectangle removed", [](Hud& h) { Object::DestroyImmediate(h.frame); }},
        {"scaler switched on", [](Hud& h) { h.scaler->SetEnabled(true); }},
        {"screen resized", [](Hud&) { Screen::SetSize(1024, 768); }},
    };
    for (const HudChange& change : changes) {
        SCOPED_TRACE(change.name);
        // Undoes the change that resizes the screen, so each case starts from the same layout.
        Screen::SetSize(800, 600);
        Hud h;
        h.canvas = MakeCanvas(std::string("Canvas ") + change.name);
        h.group = h.canvas->gameObject()->AddComponent<CanvasGroup>();
        h.scaler = h.canvas->gameObject()->AddComponent<CanvasScaler>();
        h.scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Half the 800 x 600 screen in both directions, so switching the scaler on doubles the
        // canvas scale. It stays off until the change that tests it.
        h.scaler->SetReferenceResolution({400, 300});
        h.scaler->SetEnabled(false);
        h.panel = MakeImage("Panel", h.canvas, {-150, 0}, {300, 300});
        auto* layout = h.panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->SetChildForceExpandHeight(false);
        h.bar = MakeImage("Bar", h.panel);
        // The fill amount matters only for a filled image, so the fill change needs this type to
        // show.
        h.bar->SetType(Image::Type::Filled);
        h.bar->SetColor({1, 0, 0, 1});
        h.bar->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
        h.label = MakeRect("Label", h.panel)->gameObject()->AddComponent<Text>();
        h.label->SetText("Score 0");
        h.holder = GameObject::Create("Holder", h.canvas->transform());
        h.inner = MakeImage("Inner", h.holder->transform(), {0, 0}, {50, 50});
        h.frame = MakeRect("Frame", h.canvas, {1, 1}, {1, 1}, {-100, -100}, {200, 200});
        h.framed = MakeImage("Framed", h.frame);
        // Stretched to the frame with no size of its own, the image takes its rectangle from the
        // frame, so losing the frame's rectangle shows in what is drawn.
        h.framed->rectTransform()->SetAnchorMin({0, 0});
        h.framed->rectTransform()->SetAnchorMax({1, 1});
        h.framed->rectTransform()->SetSizeDelta({0, 0});
        // Lets the layout of the new objects settle. The count is read after that, so the two
        // frames that follow should add nothing to it.
        Frames(3);
        unsigned long long refreshes = UISystem::Get().refreshCount();
        Frames(2);
        EXPECT_EQ(UISystem::Get().refreshCount(), refreshes) << "still frames skip the layout";
        // A copy, as the next frames fill the renderer's list anew.
        DrawList2D before = Renderer::Instance().drawList2D();

        change.apply(h);
        Frames(1);
        // Copied before the full rebuild, which lays out the live canvases. A change that the
        // frame had missed would be put right by it and could no longer be seen in a later frame.
        DrawList2D shown = Renderer::Instance().drawList2D();
        EXPECT_TRUE(SameLists(shown, FullRebuild()));
        // The lists must differ when the change shows and match when it does not. For the row that
        // its layout puts back, being the same is expected; for the others, a list equal to the
        // old one means the change had no effect and the comparison above proved little.
        EXPECT_NE(bool(SameLists(shown, before)), change.shows) << "the change shows";
        // Hides this case's objects, so the next case draws only its own.
        h.canvas->gameObject()->SetActive(false);
    }
    Screen::SetSize(800, 600);
}

// A label that is not drawn (its object or a parent hidden, or the label switched off) can change as
// often as it likes without the UI being laid out again; once it shows, it shows its latest text.
TEST_F(CanvasDrawing, ALabelChangedWhileNotDrawnShowsItsLatestTextOnceDrawn) {
    struct Hiding {
        const char* name;
        // Called with true to hide and later with false to show again, by one of the three ways in
        // the table.
        void (*set)(Text& label, GameObject& parent, bool hidden);
    };
    const Hiding hidings[] = {
        {"object hidden", [](Text& l, GameObject&, bool hidden) { l.gameObject()->SetActive(!hidden); }},
        {"parent hidden", [](Text&, GameObject& p, bool hidden) { p.SetActive(!hidden); }},
        {"label switched off", [](Text& l, GameObject&, bool hidden) { l.SetEnabled(!hidden); }},
    };
    for (const Hiding& hiding : hidings) {
        SCOPED_TRACE(hiding.name);
        Canvas* canvas = MakeCanvas(std::string("Canvas ") + hiding.name);
        RectTransform* parent = MakeRect("Parent", canvas);
        Text* label = MakeRect("Label", parent)->gameObject()->AddComponent<Text>();
        label->SetText("Score 0");
        Frames(2);
        DrawList2D first = Renderer::Instance().drawList2D();

        hiding.set(*label, *parent->gameObject(), true);
        Frames(2);
        // Read two frames after hiding, so the work that hiding itself may cause is not counted
        // against the text changes.
        unsigned long long refreshes = UISystem::Get().refreshCount();
        for (const char* text : {"Score 1", "Score 12", "Score 1234"}) {
            label->SetText(text);
            // A frame after each text gives the system the chance to lay out, which it must not
            // take.
            Frames(1);
        }
        EXPECT_EQ(UISystem::Get().refreshCount(), refreshes) << "a hidden label's changes cost no layout";

        hiding.set(*label, *parent->gameObject(), false);
        // A single frame has to be enough to bring in the text set while the label was hidden.
        Frames(1);
        DrawList2D shown = Renderer::Instance().drawList2D();
        EXPECT_TRUE(SameLists(shown, FullRebuild()));
        EXPECT_FALSE(SameLists(shown, first)) << "the latest text shows, not the first";
        canvas->gameObject()->SetActive(false);
    }
}
