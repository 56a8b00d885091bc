/*
 * Checks how labels measure, wrap, cut and size their text, how they turn it into glyph quads, and
 * how fonts load and kern. Expected widths and heights are measured with the label's own font
 * through TextLayout, so few numbers depend on a particular typeface. Lines and meshes are asked
 * for straight from the label, without running frames. The later tests are about reuse: quads kept
 * by a label, places in the glyph atlas shared between labels, and kerning kept per pair must all
 * give what a first computation gives.
 */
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

// One label, 300 x 200 at size 20, with helpers to measure text at that size and to change the
// label's width.
class TextTests : public hunt::test::UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        text = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200})
                   ->gameObject()
                   ->AddComponent<Text>();
        text->SetFontSize(20);
    }
    // Matches the label only while its font size is the 20 from SetUp. The text is decoded first
    // because the layout counts code points, not bytes.
    float Width(const std::string& s) const {
        std::u32string cps = Utf8::Decode(s);
        return TextLayout::Width(*text->font(), cps, 0, cps.size(), 20);
    }
    // The height stays at 200, enough for eight lines of about 23.28 pixels, so the wrapping cases
    // lose no line to it.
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
    // The widths are measured, so the cases hold for whichever font the label has. The extra 0.5
    // or 0.1 absorbs rounding and is too little to let another letter in. The overflow case needs
    // none, as its width must not matter.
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
        // Read right after the setters, so the label has to wrap again on demand. The space at a
        // break belongs to neither line.
        EXPECT_EQ(text->lines(), c.lines) << c.name;
        EXPECT_EQ(text->lineCount(), static_cast<int>(c.lines.size())) << c.name;
    }
}

TEST_F(TextTests, LinesBelowTheRectangleAreCutUnlessAllowedToOverflow) {
    text->SetText("aaa aaa aaa");
    SetWidth(Width("aaa") + 0.5f);
    float twoLines = TextLayout::BlockHeight(*text->font(), 20, 1.0f, 2);
    // One pixel more than two lines need: the third cannot fit, and rounding does not cost the
    // second.
    text->GetComponent<RectTransform>()->SetSizeDelta({Width("aaa") + 0.5f, twoLines + 1});
    EXPECT_EQ(text->lineCount(), 2);
    text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    EXPECT_EQ(text->lineCount(), 3);
    // The preferred height is what the three lines need, whatever the rectangle's own height is.
    EXPECT_NEAR(text->preferredHeight(), TextLayout::BlockHeight(*text->font(), 20, 1.0f, 3), 1e-3f);
}

TEST_F(TextTests, PreferredWidthIsTheLongestLineAndAFitterUsesIt) {
    text->SetText("short\na longer line");
    EXPECT_NEAR(text->preferredWidth(), Width("a longer line"), 1e-3f);
    auto* fitter = text->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(text->GetComponent<RectTransform>()->rect().width, Width("a longer line"), 1e-3f);
    // The rectangle is now just as wide as the longer line, and rounding must not make that line
    // wrap.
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
    // Judges a size by height and width, with a little slack for rounding. The height alone rules
    // out more than 25: size 25 needs about 29.1 pixels and 26 about 30.27. The maximum of 60 is
    // therefore never the limit, and the size after the chosen one must fail.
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
    // Has to exist before the load, which is when the error is logged.
    LogCapture log;
    auto font = Font::Load("/nonexistent/NoSuchFont.ttf");
    // A failed load gives a font object, not null, so callers can go on measuring: its advances
    // and line heights stay above zero, and only the drawing is left out.
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->valid());
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchFont"), 1);
    EXPECT_GT(font->Advance(U'a', 20), 0.0f);
    EXPECT_GT(font->LineHeight(20), 0.0f);
    EXPECT_FALSE(font->GetGlyph(U'a', 20).drawn);
}

namespace {

// Whether two meshes hold the same quads, corner for corner.
::testing::AssertionResult SameQuads(const UIMesh& actual, const UIMesh& expected) {
    // Compared first because the loop below indexes both meshes by the first one's count. Values
    // are then compared for equality without a tolerance, as both meshes should come from the same
    // computation.
    if (actual.quads().size() != expected.quads().size()) {
        return ::testing::AssertionFailure()
               << actual.quads().size() << " quads, expected " << expected.quads().size();
    }
    for (std::size_t i = 0; i < actual.quads().size(); ++i) {
        const UIQuad& a = actual.quads()[i];
        const UIQuad& e = expected.quads()[i];
        bool same = a.texture == e.texture && a.uv == e.uv && a.coverage == e.coverage &&
                    a.color.r == e.color.r && a.color.g == e.color.g && a.color.b == e.color.b &&
                    a.color.a == e.color.a;
        for (int k = 0; k < 4; ++k) {
            same = same && a.corners[k].x == e.corners[k].x && a.corners[k].y == e.corners[k].y;
        }
        if (!same) {
            return ::testing::AssertionFailure() << "quad " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// A change to a label after it was drawn once.
struct LabelChange {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so whatever a change needs,
    // such as the second font, has to come in as a parameter.
    void (*apply)(Text& label, Font& otherFont);
};

} // namespace

// A label keeps its glyph quads between frames; each thing they depend on must make it build them
// again: drawn after the change it matches a label that never drew before.
TEST_F(TextTests, ALabelDrawnAgainAfterAChangeMatchesAFreshLabel) {
    // The font change hands labels this font's address, so the font has to stay alive until the
    // last mesh is made.
    auto otherFont = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    const LabelChange changes[] = {
        {"text", [](Text& t, Font&) { t.SetText("Score 1234"); }},
        {"font size", [](Text& t, Font&) { t.SetFontSize(31); }},
        {"colour",
         [](Text& t, Font&) {
             t.SetColor({0.2f, 0.9f, 0.4f, 0.5f});
         }},
        {"alignment", [](Text& t, Font&) { t.SetAlignment(TextAnchor::LowerRight); }},
        {"line spacing", [](Text& t, Font&) { t.SetLineSpacing(1.7f); }},
        {"wrapping", [](Text& t, Font&) { t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow); }},
        {"rectangle",
         [](Text& t, Font&) {
             t.GetComponent<RectTransform>()->SetSizeDelta({90, 120});
         }},
        {"canvas scale", [](Text& t, Font&) { t.SetCanvasScale(2.5f); }},
        {"font", [](Text& t, Font& f) { t.SetFont(&f); }},
    };
    for (const LabelChange& change : changes) {
        SCOPED_TRACE(change.name);
        auto make = [&](const std::string& name) {
            auto* label = MakeRect(name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200})
                              ->gameObject()
                              ->AddComponent<Text>();
            label->SetFontSize(20);
            label->SetText("Two words and then a few more to wrap");
            return label;
        };
        Text* cached = make("Cached");
        UIMesh first;
        // This first draw gives the label quads to keep. Without it nothing old could turn up in
        // the second mesh.
        cached->PopulateMesh(first);
        change.apply(*cached, *otherFont);
        UIMesh again;
        cached->PopulateMesh(again);

        Text* fresh = make("Fresh");
        // The same change, but before the label's first draw, so these quads are built with it
        // from the start.
        change.apply(*fresh, *otherFont);
        UIMesh expected;
        fresh->PopulateMesh(expected);
        EXPECT_TRUE(SameQuads(again, expected));
        // Guards the check above: a change with no effect on the quads would pass it even if the
        // old ones were reused.
        EXPECT_FALSE(SameQuads(again, first)) << "the change shows";
    }
}

// Another label's new glyphs can enlarge the shared atlas, which moves every glyph's place in it.
TEST_F(TextTests, ALabelDrawnAgainAfterTheAtlasGrewUsesTheGlyphsNewPlaces) {
    text->SetFontSize(60);
    text->SetText("Hi");
    UIMesh before;
    text->PopulateMesh(before);
    unsigned long long generation = Font::atlasGeneration();
    auto* crowd = MakeRect("Crowd", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000})
                      ->gameObject()
                      ->AddComponent<Text>();
    crowd->SetFontSize(60);
    crowd->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 @#%&?!");
    UIMesh ignored;
    crowd->PopulateMesh(ignored);
    // Without growth the glyphs would have kept their places and the checks below would prove
    // nothing, so the test stops here if the other label's text did not enlarge the atlas.
    ASSERT_GT(Font::atlasGeneration(), generation) << "the atlas grew";

    UIMesh after;
    text->PopulateMesh(after);
    ASSERT_EQ(after.quads().size(), before.quads().size());
    // Asked for after the other label was drawn, so this is the letter's place in the enlarged
    // atlas.
    const Font::Glyph& h = text->font()->GetGlyph(U'H', 60);
    EXPECT_EQ(after.quads()[0].uv, h.uv);
    EXPECT_NE(after.quads()[0].uv, before.quads()[0].uv);
}

// Kerning is looked up once per pair: the pair's order matters and the size only scales it.
TEST(FontKerning, PairsKeepTheirOwnKerningWhateverTheOrderTheyWereAskedIn) {
    // The same font file is loaded twice, and the pairs are asked for forwards on one and
    // backwards on the other. The list holds pairs along with their mirror images, such as A V and
    // V A, so a lookup that mixed up the order would show.
    auto forward = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto backward = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(forward->valid());
    const std::pair<char32_t, char32_t> pairs[] = {{U'A', U'V'}, {U'V', U'A'}, {U'T', U'o'},
                                                   {U'o', U'T'}, {U'L', U'T'}, {U'a', U'b'}};
    std::vector<float> first;
    for (const auto& [l, r] : pairs) {
        first.push_back(forward->Kerning(l, r, 20));
    }
    // The index is unsigned, so the test and the decrement are one step: with six pairs the body
    // sees 5 down to 0 and the loop ends without running below zero.
    for (std::size_t i = std::size(pairs); i-- > 0;) {
        EXPECT_EQ(backward->Kerning(pairs[i].first, pairs[i].second, 20), first[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        // Asked a second time, a pair must give the very same number, and at twice the size twice
        // the kerning.
        EXPECT_EQ(forward->Kerning(pairs[i].first, pairs[i].second, 20), first[i]) << i;
        EXPECT_FLOAT_EQ(forward->Kerning(pairs[i].first, pairs[i].second, 40), 2.0f * first[i]) << i;
    }
    // Shows that the font does kern; zeros throughout would satisfy the comparisons above.
    EXPECT_LT(first[0], 0.0f) << "A and V tuck together";
}
