#pragma once

#include <string>
#include <vector>

namespace engine {

class Font;

// Breaks text into lines for a font and size: at newlines, and (when wrapping) at the last space
// that fits the width, or inside a word longer than the whole width.
class TextLayout {
public:
    // One laid-out line: a range of code points and its width without trailing spaces.
    struct Line {
        std::size_t begin = 0; // first code point
        std::size_t end = 0;   // one past the last code point shown
        float width = 0.0f;    // in the font size's units
    };

    // Lines of `text` at `size`; with `wrap`, no line is wider than `maxWidth` unless one
    // character alone is.
    static std::vector<Line> Lines(const Font& font, const std::u32string& text, float size, bool wrap,
                                   float maxWidth);
    // Width of the code points [begin, end) with kerning, trailing spaces left out.
    static float Width(const Font& font, const std::u32string& text, std::size_t begin, std::size_t end,
                       float size);
    // Height of `lineCount` lines: one full line plus the spaced advance of each further one.
    static float BlockHeight(const Font& font, float size, float lineSpacing, int lineCount);
};

} // namespace engine
