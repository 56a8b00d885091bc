#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// What one quad of the canvases' list looks like.
struct DrawnQuad {
    Rect bounds;
    Color color;
    const DrawCommand2D* command;
};

class CanvasDrawing : public hunt::test::UiFixture {
protected:
    CanvasDrawing() { Renderer::Instance(); }

    // The quads of the last frame's canvas list, in draw order.
    std::vector<DrawnQuad> Quads() const {
        const DrawList2D& list = Renderer::Instance().drawList2D();
        std::vector<DrawnQuad> out;
        for (const DrawCommand2D& cmd : list.commands()) {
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
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.8f);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(panel->gameObject()), 0.25f);

    // A nested canvas hides its own part; the root hides everything.
    Canvas* nested = MakeRect("Nested", panel)->gameObject()->AddComponent<Canvas>();
    MakeImage("InNested", nested);
    nested->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Quads().size(), 2u);
    canvas->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(CanvasDrawing, HigherSortingOrdersAreDrawnLater) {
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
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        if (!engine().Get<Window>().Open(options)) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
        Screen::SetSize(kWidth, kHeight);
    }

    Color32 At(const PixelImage& image, int x, int y) const {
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
            lit += At(frame, x, y).g > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200);
    int stray = 0;
    for (int y = 100; y < 160; ++y) {
        for (int x = 170; x < 310; ++x) {
            stray += At(frame, x, y).g > 128 ? 1 : 0;
        }
    }
    EXPECT_EQ(stray, 0);
}
