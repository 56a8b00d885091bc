/*
 * Places text in two passes: the first asks the font for every glyph at one pixel size, the second
 * moves a pen along each line and emits quads. Kerning, ascent and advance are measured in
 * rectangle units, while glyph rectangles come in pixels and are scaled back.
 */
#include "engine/ui/TextMesh.h"

#include "engine/ui/Font.h"
#include "engine/ui/UIMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TextMesh::PixelSize(const Settings& settings) {
    // The floor of 1 keeps Build's division by the pixel size valid: size 0.3 at 1 pixel per unit
    // would round to 0.
    return std::max(1, static_cast<int>(std::lround(settings.size * settings.pixelsPerUnit)));
}

void TextMesh::Build(UIMesh& mesh, Font& font, const std::u32string& text,
                     const std::vector<TextLayout::Line>& lines, const Settings& settings) {
    if (lines.empty() || !font.valid() || settings.size <= 0.0f) {
        return;
    }
    float size = settings.size;
    int pixelSize = PixelSize(settings);
    // Size 14 at 2 pixels per unit gives 28 pixels and a factor of 0.5, so a glyph 20 pixels wide
    // spans 10 units.
    float toUnits = size / static_cast<float>(pixelSize);
    // Rasterise every glyph first so the atlas is complete before its texture is taken.
    for (const auto& line : lines) {
        for (std::size_t i = line.begin; i < line.end; ++i) {
            font.GetGlyph(text[i], pixelSize);
        }
    }
    const Texture2D* atlas = font.atlas(pixelSize);
    const Rect& r = settings.rect;
    int count = static_cast<int>(lines.size());
    float block = TextLayout::BlockHeight(font, size, settings.lineSpacing, count);
    // Height 100, block 40 and fraction 0.5 put the top 30 below yMax. A block taller than the
    // rectangle makes the difference negative and spills out.
    float top = r.yMax() - (r.height - block) * VerticalFractionFromTop(settings.alignment);
    float advance = font.LineHeight(size) * settings.lineSpacing;
    float across = HorizontalFraction(settings.alignment);
    for (int j = 0; j < count; ++j) {
        const auto& line = lines[static_cast<std::size_t>(j)];
        float baseline = top - font.Ascent(size) - static_cast<float>(j) * advance;
        float x = r.xMin() + (r.width - line.width) * across;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin) {
                x += font.Kerning(text[i - 1], text[i], size);
            }
            const Font::Glyph& glyph = font.GetGlyph(text[i], pixelSize);
            if (glyph.drawn) {
                Rect quad{x + glyph.rect.x * toUnits, baseline + glyph.rect.y * toUnits,
                          glyph.rect.width * toUnits, glyph.rect.height * toUnits};
                mesh.AddRect(quad, settings.color, atlas, glyph.uv, true);
            }
            // Glyphs that are not drawn still move the pen, so blanks keep their width.
            x += font.Advance(text[i], size);
        }
    }
}

} // namespace engine
