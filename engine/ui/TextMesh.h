#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

namespace engine {

class Font;
class UIMesh;

// Turns laid-out lines into glyph quads inside a rectangle (y up), for labels and the GUI pass.
class TextMesh {
public:
    // What to draw and where.
    struct Settings {
        Rect rect;                                    // the area the block aligns in
        float size = 14.0f;                           // font size in the rectangle's units
        float pixelsPerUnit = 1.0f;                   // screen pixels per unit (the glyphs' resolution)
        float lineSpacing = 1.0f;                     // line advance as a multiple of the line height
        TextAnchor alignment = TextAnchor::UpperLeft; // block placement and line alignment
        Color color = Color::white;                   // vertex colour of every glyph
    };

    // The pixel size glyphs are rasterised at for `settings`.
    static int PixelSize(const Settings& settings);
    // Adds one quad per visible glyph of `lines` (ranges of `text`) to `mesh`.
    static void Build(UIMesh& mesh, Font& font, const std::u32string& text,
                      const std::vector<TextLayout::Line>& lines, const Settings& settings);
};

} // namespace engine
