#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font;

// A text label: UTF-8 text in one font, size and colour, aligned in its rectangle, wrapped at its
// width and cut at its height unless told to overflow. Sizes are in canvas units; the glyphs are
// rasterised at the canvas's pixel scale. Layout (line breaks, preferred size) needs no renderer.
class Text : public Graphic, public ILayoutElement {
public:
    // What happens to text wider than the rectangle.
    enum class HorizontalWrapMode { Wrap, Overflow };
    // What happens to lines below the rectangle.
    enum class VerticalWrapMode { Truncate, Overflow };

    Text();
    ~Text() override;

    // The text shown (UTF-8; "\n" starts a new line).
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The font (the default DejaVu Sans when none is set).
    Font* font() const;
    void SetFont(Font* font);
    // Size of the letters (the em) in canvas units.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    // Where the text block sits in the rectangle and how its lines align.
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    // Wrapping at the rectangle's width.
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    // Cutting at the rectangle's height.
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Distance between lines as a multiple of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // Whether the size shrinks or grows (between the limits) to the largest that fits the rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int size);
    // The size actually used (the best fit, or `fontSize`).
    int fontSizeUsedForBestFit() const;

    // The lines shown in the rectangle now, after wrapping and cutting.
    std::vector<std::string> lines() const;
    // How many lines are shown.
    int lineCount() const;

    // Width of the longest line without wrapping.
    float preferredWidth() const override;
    // Height of all lines wrapped at the rectangle's width.
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float flexibleHeight() const override { return -1.0f; }

    void PopulateMesh(UIMesh& mesh) const override;
    bool meshFollowsDirtyMarks() const override { return true; }

private:
    struct Layout;
    struct MeshCache;
    const Layout& Generate() const;
    Font* ResolvedFont() const;

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    mutable std::unique_ptr<Layout> layout_;
    mutable unsigned long long layoutGeneration_ = 0; // grows with every new layout
    mutable std::unique_ptr<MeshCache> mesh_;         // the glyph quads last built
};

} // namespace engine
