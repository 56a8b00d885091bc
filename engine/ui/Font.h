#pragma once

#include "engine/core/NamedObject.h"
#include "engine/math/Rect.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

// A TrueType font: measures text at any size (headless too) and rasterises glyphs into one atlas
// texture per pixel size, whose pixels carry coverage. A font whose file is missing still measures
// (with rough fixed metrics) and simply draws nothing.
class Font : public NamedObject {
public:
    // A rasterised glyph at one pixel size.
    struct Glyph {
        Rect rect;          // placement relative to the pen on the baseline, in pixels, y up
        Rect uv;            // its place in the atlas, as texture coordinates
        float advance = 0;  // pen advance in pixels
        bool drawn = false; // false for blank glyphs (spaces) and failures
    };

    // Reads a font file; a missing or unreadable file gives a font with fallback metrics (logged).
    static std::unique_ptr<Font> Load(const std::filesystem::path& path);
    // A font from the bytes of a TrueType file (fallback metrics when they do not parse).
    explicit Font(std::vector<unsigned char> data, std::string name = "Font");
    ~Font() override;

    // False when the font has no usable outline data (fallback metrics).
    bool valid() const { return valid_; }

    // Distance from the baseline up to the top of tall letters, at a font size (the em in units).
    float Ascent(float size) const;
    // Distance from the baseline down to the lowest descender, as a positive number.
    float Descent(float size) const;
    // Baseline-to-baseline distance of single-spaced lines.
    float LineHeight(float size) const;
    // Horizontal advance of one character.
    float Advance(char32_t codePoint, float size) const;
    // Extra advance between two neighbouring characters (usually 0 or negative).
    float Kerning(char32_t left, char32_t right, float size) const;

    // The glyph of a character rasterised at `pixelSize`, added to that size's atlas when new.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
    // The atlas of a pixel size with every glyph asked for so far (null before the first one).
    const Texture2D* atlas(int pixelSize);
    // Grows whenever any font's atlas is enlarged (which moves the texture coordinates of its glyphs),
    // so geometry kept from an earlier frame knows when its coordinates are out of date.
    static unsigned long long atlasGeneration();

private:
    struct Atlas;
    Atlas& AtlasFor(int pixelSize);

    std::vector<unsigned char> data_;
    std::unique_ptr<struct FontInfoHolder> info_;
    std::map<int, std::unique_ptr<Atlas>> atlases_;
    mutable std::unordered_map<char32_t, float> advanceUnits_;
    // Kerning of character pairs in font units, keyed by (left << 32 | right).
    mutable std::unordered_map<unsigned long long, float> kerningUnits_;
    float unitsPerEm_ = 1.0f;
    float ascentUnits_ = 0.8f;
    float descentUnits_ = 0.2f;
    float lineGapUnits_ = 0.0f;
    bool valid_ = false;
};

} // namespace engine
