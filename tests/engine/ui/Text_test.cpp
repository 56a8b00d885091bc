#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class TextTests : public hunt::test::UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        text = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200})
                   ->gameObject()
                   ->AddComponent<Text>();
        text->SetFontSize(20);
    }
    float Width(const std::string& s) const {
        std::u32string cps = Utf8::Decode(s);
        return TextLayout::Width(*text->font(), cps, 0, cps.size(), 20);
    }
    void SetWidth(float width) { text->GetComponent<RectTransform>()->SetSizeDelta({width, 200}); }

    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

} // namespace

TEST_F(TextTests, TheBundledFontIsReadAndMeasures) {
    ASSERT_TRUE(text->font()->valid());
    EXPECT_GT(Width("MMMM"), Width("iiii"));
    EXPECT_NEAR(text->font()->LineHeight(20), 20 * (1901.0f + 483.0f) / 2048.0f, 0.01f);
}

TEST_F(TextTests, TextWrapsToTheExpectedNumberOfLines) {
    struct Case {
        std::string name;
        std::string text;
        float width;
        Text::HorizontalWrapMode wrap;
        std::vector<std::string> lines;
    };
    const std::string five = "aaa aaa aaa aaa aaa";
    std::vector<Case> cases = {
        {"one word a line",
         five,
         Width("aaa") + 0.5f,
         Text::HorizontalWrapMode::Wrap,
         {"aaa", "aaa", "aaa", "aaa", "aaa"}},
        {"two words a line",
         five,
         Width("aaa aaa") + 0.5f,
         Text::HorizontalWrapMode::Wrap,
         {"aaa aaa", "aaa aaa", "aaa"}},
        {"three words a line",
         five,
         Width("aaa aaa aaa") + 0.5f,
         Text::HorizontalWrapMode::Wrap,
         {"aaa aaa aaa", "aaa aaa"}},
        {"overflow keeps one line", five, Width("aaa"), Text::HorizontalWrapMode::Overflow, {five}},
        {"newlines always break", "aaa\naaa aaa", 1000, Text::HorizontalWrapMode::Wrap, {"aaa", "aaa aaa"}},
        {"a long word breaks inside",
         "abcdefghij",
         Width("abcde") + 0.1f,
         Text::HorizontalWrapMode::Wrap,
         {"abcde", "fghij"}},
        {"empty text has no lines", "", 100, Text::HorizontalWrapMode::Wrap, {}},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        text->SetHorizontalOverflow(c.wrap);
        SetWidth(c.width);
        EXPECT_EQ(text->lines(), c.lines) << c.name;
        EXPECT_EQ(text->lineCount(), static_cast<int>(c.lines.size())) << c.name;
    }
}

TEST_F(TextTests, LinesBelowTheRectangleAreCutUnlessAllowedToOverflow) {
    text->SetText("aaa aaa aaa");
    SetWidth(Width("aaa") + 0.5f);
    float twoLines = TextLayout::BlockHeight(*text->font(), 20, 1.0f, 2);
    text->GetComponent<RectTransform>()->SetSizeDelta({Width("aaa") + 0.5f, twoLines + 1});
    EXPECT_EQ(text->lineCount(), 2);
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    EXPECT_EQ(text->lineCount(), 3);
    EXPECT_NEAR(text->preferredHeight(), TextLayout::BlockHeight(*text->font(), 20, 1.0f, 3), 1e-3f);
}

TEST_F(TextTests, PreferredWidthIsTheLongestLineAndAFitterUsesIt) {
    text->SetText("short\na longer line");
    EXPECT_NEAR(text->preferredWidth(), Width("a longer line"), 1e-3f);
    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(text->GetComponent<RectTransform>()->rect().width, Width("a longer line"), 1e-3f);
    EXPECT_EQ(text->lineCount(), 2);
}

TEST_F(TextTests, BestFitPicksTheLargestSizeThatFits) {
    text->SetText("Hello");
    text->GetComponent<RectTransform>()->SetSizeDelta({100, 30});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(60);
    int used = text->fontSizeUsedForBestFit();
    const Font& font = *text->font();
    auto fits = [&](int size) {
        std::u32string cps = Utf8::Decode("Hello");
        return font.LineHeight(static_cast<float>(size)) <= 30.001f &&
               TextLayout::Width(font, cps, 0, cps.size(), static_cast<float>(size)) <= 100.001f;
    };
    EXPECT_TRUE(fits(used));
    EXPECT_FALSE(fits(used + 1));
    EXPECT_EQ(text->lineCount(), 1);
}

TEST_F(TextTests, GlyphsAreDrawnInsideTheLabelFromTheCoverageAtlas) {
    text->SetText("Hi there");
    text->SetAlignment(TextAnchor::MiddleCenter);
    UIMesh mesh;
    text->PopulateMesh(mesh);
    ASSERT_EQ(mesh.quads().size(), 7u); // the space draws nothing
    Rect r = text->GetComponent<RectTransform>()->rect();
    float left = 1e9f;
    float right = -1e9f;
    for (const UIQuad& q : mesh.quads()) {
        EXPECT_TRUE(q.coverage);
        EXPECT_NE(q.texture, nullptr);
        EXPECT_EQ(q.texture, mesh.quads()[0].texture);
        for (const Vector2& c : q.corners) {
            EXPECT_TRUE(r.Contains(c));
            left = std::min(left, c.x);
            right = std::max(right, c.x);
        }
    }
    // Centred: about as much room on either side.
    EXPECT_NEAR(left - r.xMin(), r.xMax() - right, 4.0f);
}

TEST(FontFallback, AMissingFontStillMeasuresAndDrawsNothing) {
    LogCapture log;
    auto font = Font::Load("/nonexistent/NoSuchFont.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->valid());
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchFont"), 1);
    EXPECT_GT(font->Advance(U'a', 20), 0.0f);
    EXPECT_GT(font->LineHeight(20), 0.0f);
    EXPECT_FALSE(font->GetGlyph(U'a', 20).drawn);
}
