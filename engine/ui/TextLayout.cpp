/*
 * Measures runs of code points with a font's advances and kerning, and breaks text into lines
 * greedily. Lines handles each newline-separated paragraph in turn, calling Width on the growing
 * line to find where it stops fitting. Nothing is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

namespace engine {
namespace {

// Slack for float rounding, so a line exactly as wide as the limit is not broken.
constexpr float kFitTolerance = 0.001f;

} // namespace

float TextLayout::Width(const Font& font, const std::u32string& text, std::size_t begin, std::size_t end,
                        float size) {
    while (end > begin && text[end - 1] == U' ') {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        // Kerning applies only between pairs inside the range, so the character before a line
        // break has no effect.
        if (i > begin) {
            width += font.Kerning(text[i - 1], text[i], size);
        }
        width += font.Advance(text[i], size);
    }
    return width;
}

float TextLayout::BlockHeight(const Font& font, float size, float lineSpacing, int lineCount) {
    if (lineCount <= 0) {
        return 0.0f;
    }
    float line = font.LineHeight(size);
    // Spacing scales only the further lines: line height 20, spacing 1.5 and three lines give 20 +
    // 2 * 30 = 80.
    return line + static_cast<float>(lineCount - 1) * line * lineSpacing;
}

std::vector<TextLayout::Line> TextLayout::Lines(const Font& font, const std::u32string& text, float size,
                                                bool wrap, float maxWidth) {
    std::vector<Line> lines;
    auto emit = [&](std::size_t begin, std::size_t end) {
        lines.push_back({begin, end, Width(font, text, begin, end, size)});
    };
    std::size_t paragraph = 0;
    // The <= yields an empty line for empty text and after a final newline.
    while (paragraph <= text.size()) {
        std::size_t stop = text.find(U'\n', paragraph);
        if (stop == std::u32string::npos) {
            stop = text.size();
        }
        std::size_t lineBegin = paragraph;
        std::size_t lastSpace = std::u32string::npos;
        std::size_t i = paragraph;
        while (wrap && i < stop) {
            if (text[i] == U' ') {
                lastSpace = i++;
                continue;
            }
            // The first character is accepted whatever its width, so each line advances and the
            // loop ends.
            if (i == lineBegin || Width(font, text, lineBegin, i + 1, size) <= maxWidth + kFitTolerance) {
                ++i;
                continue;
            }
            // This character does not fit: break at the last space, or inside the word.
            std::size_t breakAt =
                (lastSpace != std::u32string::npos && lastSpace > lineBegin) ? lastSpace : i;
            // With characters 1 wide and a limit of 8, "hello world" overflows at the "r", breaks
            // at the space and continues from "world".
            emit(lineBegin, breakAt);
            lineBegin = breakAt;
            while (lineBegin < stop && text[lineBegin] == U' ') {
                ++lineBegin;
            }
            lastSpace = std::u32string::npos;
            i = lineBegin;
        }
        emit(lineBegin, stop);
        paragraph = stop + 1;
    }
    return lines;
}

} // namespace engine
