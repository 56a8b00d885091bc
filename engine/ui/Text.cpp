/*
 * Lays out a label's text and builds its glyph quads, keeping the last result of both stages.
 * Setters only store a value and mark the graphic dirty; the work happens when lines, sizes or the
 * mesh are asked for. Generate compares the current inputs with those of the kept layout and makes
 * a new one on a difference, raising a generation number. PopulateMesh compares that number, the
 * font, the atlas generation and the drawing settings to decide whether the kept quads can be used
 * again. The preferred sizes bypass both caches and measure the text afresh.
 */
#include "engine/ui/Text.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Slack for float rounding, so text that exactly fills the rectangle still counts as fitting.
constexpr float kFitTolerance = 0.001f;
}

// The last layout worked out, with what it was worked out from.
struct Text::Layout {
    std::string text;
    const Font* font = nullptr;
    int fontSize = 0;
    Vector2 size;
    HorizontalWrapMode horizontal{};
    VerticalWrapMode vertical{};
    float lineSpacing = 0.0f;
    bool bestFit = false;
    int bestFitMin = 0;
    int bestFitMax = 0;

    std::u32string codePoints;
    std::vector<TextLayout::Line> lines; // the lines shown
    int usedSize = 0;
};

// The glyph quads last built, with everything they were built from: a label whose text, font, size,
// colour, alignment, rectangle and canvas scale stay the same draws the same quads.
struct Text::MeshCache {
    unsigned long long layoutGeneration = 0;
    const Font* font = nullptr;
    unsigned long long atlasGeneration = 0;
    int pixelSize = 0;
    bool usesAtlas = false; // the build took the atlas (and uploaded its new glyphs)
    TextMesh::Settings settings;
    std::vector<UIQuad> quads;

    // Covers only what the mesh needs beyond the layout. The text itself is covered by the layout
    // generation, so a change of colour or alignment rebuilds the quads but not the lines.
    bool Matches(const TextMesh::Settings& s) const {
        return settings.rect == s.rect && settings.size == s.size &&
               settings.pixelsPerUnit == s.pixelsPerUnit && settings.lineSpacing == s.lineSpacing &&
               settings.alignment == s.alignment && SameColor(settings.color, s.color);
    }
    // Exact: Color's own comparison lets nearly equal colours pass.
    static bool SameColor(const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

Text::Text() = default;
Text::~Text() = default;

void Text::SetText(std::string text) {
    // Setting the same text again leaves the graphic undirtied, so callers may repeat it cheaply.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    SetAllDirty();
}

Font* Text::font() const {
    return ResolvedFont();
}

Font* Text::ResolvedFont() const {
    Font* own = font_.get();
    return own != nullptr ? own : UISystem::Get().defaultFont();
}

void Text::SetFont(Font* font) {
    font_ = font;
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    // A negative size becomes 0.
    fontSize_ = std::max(0, size);
    SetAllDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    SetAllDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    SetAllDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    verticalOverflow_ = mode;
    SetAllDirty();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    SetAllDirty();
}

void Text::SetResizeTextForBestFit(bool on) {
    bestFit_ = on;
    SetAllDirty();
}

void Text::SetResizeTextMinSize(int size) {
    // The two limits are not ordered against each other here; Generate sorts them, so they can be
    // set in either order.
    bestFitMin_ = std::max(0, size);
    SetAllDirty();
}

void Text::SetResizeTextMaxSize(int size) {
    bestFitMax_ = std::max(0, size);
    SetAllDirty();
}

// The reference returned points into the kept layout and lasts until a later call replaces it.
// Although const, this may replace the mutable layout and raise its generation.
const Text::Layout& Text::Generate() const {
    const Font* font = ResolvedFont();
    Vector2 size = rectTransform()->rect().size();
    Layout* last = layout_.get();
    // Floats are compared exactly, so the slightest change of the rectangle's size gives a new
    // layout. Alignment and colour are absent because they do not affect line breaks.
    if (last != nullptr && last->text == text_ && last->font == font && last->fontSize == fontSize_ &&
        last->size.x == size.x && last->size.y == size.y && last->horizontal == horizontalOverflow_ &&
        last->vertical == verticalOverflow_ && last->lineSpacing == lineSpacing_ &&
        last->bestFit == bestFit_ && last->bestFitMin == bestFitMin_ && last->bestFitMax == bestFitMax_) {
        return *last;
    }
    auto layout = std::make_unique<Layout>();
    layout->text = text_;
    layout->font = font;
    layout->fontSize = fontSize_;
    layout->size = size;
    layout->horizontal = horizontalOverflow_;
    layout->vertical = verticalOverflow_;
    layout->lineSpacing = lineSpacing_;
    layout->bestFit = bestFit_;
    layout->bestFitMin = bestFitMin_;
    layout->bestFitMax = bestFitMax_;
    layout->codePoints = Utf8::Decode(text_);
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    const std::u32string& cps = layout->codePoints;

    // Lays the text out at a trial size and checks height and line widths. The width check matters
    // even when wrapping, since a single character can be wider than the rectangle.
    auto fits = [&](int s) {
        auto lines = TextLayout::Lines(*font, cps, static_cast<float>(s), wrap, size.x);
        float height = TextLayout::BlockHeight(*font, static_cast<float>(s), lineSpacing_,
                                               static_cast<int>(lines.size()));
        if (height > size.y + kFitTolerance) {
            return false;
        }
        return std::all_of(lines.begin(), lines.end(),
                           [&](const TextLayout::Line& l) { return l.width <= size.x + kFitTolerance; });
    };
    int used = fontSize_;
    // Empty text skips the search and reports the plain font size.
    if (bestFit_ && !cps.empty()) {
        // The largest size between the limits that fits; the smallest when none does.
        int lo = std::min(bestFitMin_, bestFitMax_);
        int hi = std::max(bestFitMin_, bestFitMax_);
        used = lo;
        // Binary search, which relies on smaller sizes fitting whenever a larger one does. With
        // limits 10 and 40 the first trial is 25; if it fits, the next is 33, otherwise 17. When
        // nothing fits, the lower limit set above remains.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (fits(mid)) {
                used = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    layout->usedSize = used;
    if (!cps.empty()) {
        layout->lines = TextLayout::Lines(*font, cps, static_cast<float>(used), wrap, size.x);
        if (verticalOverflow_ == VerticalWrapMode::Truncate) {
            int shown = static_cast<int>(layout->lines.size());
            // Drops whole lines from the end until the block fits. With a line height of 20,
            // spacing 1 and a rectangle 50 high, three lines need 60, so two are shown. Even the
            // first line goes when it is too tall.
            while (shown > 0 && TextLayout::BlockHeight(*font, static_cast<float>(used), lineSpacing_,
                                                        shown) > size.y + kFitTolerance) {
                --shown;
            }
            layout->lines.resize(static_cast<std::size_t>(shown));
        }
    }
    layout_ = std::move(layout);
    // Raised together with each replacement, which is how PopulateMesh learns that its quads
    // belong to an older layout.
    ++layoutGeneration_;
    return *layout_;
}

int Text::fontSizeUsedForBestFit() const {
    return Generate().usedSize;
}

std::vector<std::string> Text::lines() const {
    const Layout& layout = Generate();
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        // Line ranges count code points, so the slice is taken from the decoded text and then
        // encoded; cutting the UTF-8 bytes by these indices would split characters.
        out.push_back(
            Utf8::Encode(std::u32string_view(layout.codePoints).substr(line.begin, line.end - line.begin)));
    }
    return out;
}

int Text::lineCount() const {
    return static_cast<int>(Generate().lines.size());
}

float Text::preferredWidth() const {
    if (text_.empty()) {
        return 0.0f;
    }
    const Font* font = ResolvedFont();
    // Measured at the set font size, not the best-fit one. With wrapping off the maximum width of
    // 0 is ignored, and only newlines split the text.
    auto lines = TextLayout::Lines(*font, Utf8::Decode(text_), static_cast<float>(fontSize_), false, 0.0f);
    float widest = 0.0f;
    for (const auto& line : lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

float Text::preferredHeight() const {
    if (text_.empty()) {
        return 0.0f;
    }
    const Font* font = ResolvedFont();
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    float width = rectTransform()->rect().width;
    // Counts all wrapped lines, including those that truncation would hide, so a layout can learn
    // the height the full text needs.
    auto lines = TextLayout::Lines(*font, Utf8::Decode(text_), static_cast<float>(fontSize_), wrap, width);
    return TextLayout::BlockHeight(*font, static_cast<float>(fontSize_), lineSpacing_,
                                   static_cast<int>(lines.size()));
}

void Text::PopulateMesh(UIMesh& mesh) const {
    // Comes first because it may raise the layout generation compared below, and it supplies the
    // size used in the settings.
    const Layout& layout = Generate();
    TextMesh::Settings settings;
    settings.rect = rectTransform()->rect();
    settings.size = static_cast<float>(layout.usedSize);
    settings.pixelsPerUnit = canvasScale();
    settings.lineSpacing = lineSpacing_;
    settings.alignment = alignment_;
    settings.color = color();
    Font& font = *ResolvedFont();
    MeshCache* cache = mesh_.get();
    if (cache != nullptr && cache->layoutGeneration == layoutGeneration_ && cache->font == &font &&
        cache->atlasGeneration == Font::atlasGeneration() && cache->Matches(settings)) {
        if (cache->usesAtlas) {
            // Keeps the atlas texture up to date as a rebuild would (other labels may have added glyphs).
            font.atlas(cache->pixelSize);
        }
        for (const UIQuad& quad : cache->quads) {
            mesh.AddQuad(quad);
        }
        return;
    }
    // Built into a separate mesh, so that only this label's quads are kept and not those the
    // caller's mesh already holds.
    UIMesh built;
    TextMesh::Build(built, font, layout.codePoints, layout.lines, settings);
    if (!mesh_) {
        mesh_ = std::make_unique<MeshCache>();
    }
    mesh_->layoutGeneration = layoutGeneration_;
    mesh_->font = &font;
    // Read after the build, so a generation change caused by the build itself does not void the
    // quads at the next call.
    mesh_->atlasGeneration = Font::atlasGeneration();
    mesh_->pixelSize = TextMesh::PixelSize(settings);
    mesh_->usesAtlas = !layout.lines.empty() && font.valid() && settings.size > 0.0f;
    mesh_->settings = settings;
    mesh_->quads = built.quads();
    for (const UIQuad& quad : mesh_->quads) {
        mesh.AddQuad(quad);
    }
}

} // namespace engine
