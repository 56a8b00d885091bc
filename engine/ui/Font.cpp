/*
 * Measures text and draws glyphs from a TrueType font through stb_truetype. Metrics are kept in
 * font units and scaled per call, while glyph images are rendered on first use into one atlas per
 * pixel size. GetGlyph writes to memory and marks the atlas dirty, and `atlas` uploads the
 * changes, so glyphs must be requested before the texture is fetched. Growing an atlas changes
 * texture coordinates already handed out and advances a counter shared by all fonts, by which
 * holders of copies can tell. A font that failed to load still measures, with fallback metrics.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_map>

// stb_truetype is compiled here only, with private linkage, so no other library's copy can clash.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

struct FontInfoHolder {
    stbtt_fontinfo info;
};

namespace {
constexpr int kAtlasWidth = 512;
// Atlases start 128 rows high and double, so five doublings reach this limit.
constexpr int kMaxAtlasHeight = 4096;
// The empty pixel around glyphs keeps filtered sampling from picking up a neighbour.
constexpr int kGlyphPadding = 1;
unsigned long long atlasClock = 0;
} // namespace

unsigned long long Font::atlasGeneration() {
    return atlasClock;
}

// One pixel size's glyphs, packed in shelves into a coverage texture.
struct Font::Atlas {
    int pixelSize = 0;
    int width = kAtlasWidth;
    int height = 128;
    // The next glyph goes at column `shelfX` with its bottom on row `shelfY`; `shelfHeight` is the
    // tallest glyph on the shelf so far.
    int shelfX = kGlyphPadding;
    int shelfY = kGlyphPadding;
    int shelfHeight = 0;
    // Once set, new glyphs of this size are cached without an image; those already placed stay
    // usable.
    bool full = false;
    bool dirty = false;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<char32_t, Rect> places; // pixel rectangles in the atlas
    std::vector<std::uint8_t> coverage;        // row 0 at the bottom, like the texture
    std::unique_ptr<Texture2D> texture;

    void Upload() {
        std::vector<Color32> pixels(coverage.size());
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            std::uint8_t c = coverage[i];
            // Equal values in all four channels make white with premultiplied alpha.
            pixels[i] = Color32(c, c, c, c);
        }
        // The atlas may have grown since the last upload, so the texture is brought to its size
        // before the pixels are set.
        if (texture->width() != width || texture->height() != height) {
            texture->Reinitialize(width, height, Color::clear);
        }
        texture->SetPixels32(pixels);
        texture->Apply();
    }

    // Coordinates are fractions of the atlas size, so growth makes them stale: a glyph at row 64
    // of 128 has v 0.5, and 0.25 once the height is 256. Glyphs without an image have no place and
    // are skipped.
    void RefreshUvs() {
        for (auto& [cp, glyph] : glyphs) {
            auto it = places.find(cp);
            if (it != places.end()) {
                const Rect& p = it->second;
                glyph.uv = {p.x / width, p.y / height, p.width / width, p.height / height};
            }
        }
    }
};

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An unreadable file still yields a Font, built from no bytes, rather than null.
    if (bytes.empty()) {
        Log::Errorf("font '{}' could not be read; text is measured with fallback metrics and not drawn",
                    path.string());
    }
    return std::make_unique<Font>(std::move(bytes), path.stem().string());
}

Font::Font(std::vector<unsigned char> data, std::string name)
    : NamedObject(std::move(name)), data_(std::move(data)) {
    info_ = std::make_unique<FontInfoHolder>();
    if (data_.empty()) {
        return;
    }
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    // stb_truetype keeps a pointer to these bytes instead of copying them, so `data_` must stay
    // unchanged for as long as `info_` is used.
    if (offset < 0 || stbtt_InitFont(&info_->info, data_.data(), offset) == 0) {
        Log::Errorf("font '{}' is not a TrueType font; text is measured with fallback metrics", this->name());
        return;
    }
    valid_ = true;
    // The scale for an em of one pixel is 1 / units per em, so its inverse recovers the units, for
    // example 2048.
    unitsPerEm_ = 1.0f / stbtt_ScaleForMappingEmToPixels(&info_->info, 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info_->info, &ascent, &descent, &lineGap);
    ascentUnits_ = static_cast<float>(ascent);
    // The descent comes as a negative number below the baseline; flipping it lets LineHeight add
    // the parts.
    descentUnits_ = static_cast<float>(-descent);
    lineGapUnits_ = static_cast<float>(lineGap);
}

Font::~Font() = default;

float Font::Ascent(float size) const {
    // An ascent of 1536 units at size 20 with 2048 units per em gives 15.
    return ascentUnits_ * size / unitsPerEm_;
}

float Font::Descent(float size) const {
    return descentUnits_ * size / unitsPerEm_;
}

float Font::LineHeight(float size) const {
    return (ascentUnits_ + descentUnits_ + lineGapUnits_) * size / unitsPerEm_;
}

float Font::Advance(char32_t codePoint, float size) const {
    if (!valid_) {
        return 0.5f * size;
    }
    // Advances are cached unscaled, so one entry serves every size.
    auto it = advanceUnits_.find(codePoint);
    if (it == advanceUnits_.end()) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->info, static_cast<int>(codePoint), &advance, &bearing);
        it = advanceUnits_.emplace(codePoint, static_cast<float>(advance)).first;
    }
    return it->second * size / unitsPerEm_;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!valid_) {
        return 0.0f;
    }
    // The font's kerning tables are slow to search; each pair is looked up once.
    unsigned long long key =
        (static_cast<unsigned long long>(left) << 32) | static_cast<unsigned long long>(right);
    // The left character fills the upper 32 bits of the key, so AV and VA are separate entries.
    auto it = kerningUnits_.find(key);
    if (it == kerningUnits_.end()) {
        int kern =
            stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(left), static_cast<int>(right));
        it = kerningUnits_.emplace(key, static_cast<float>(kern)).first;
    }
    return it->second * size / unitsPerEm_;
}

Font::Atlas& Font::AtlasFor(int pixelSize) {
    auto& slot = atlases_[pixelSize];
    if (!slot) {
        slot = std::make_unique<Atlas>();
        slot->pixelSize = pixelSize;
        slot->coverage.assign(static_cast<std::size_t>(slot->width * slot->height), 0);
        slot->texture = std::make_unique<Texture2D>(slot->width, slot->height, Color::clear);
        slot->texture->SetName(name() + "_atlas_" + std::to_string(pixelSize));
        slot->texture->SetWrapMode(TextureWrapMode::Clamp);
    }
    return *slot;
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
    // The same clamp is applied in `atlas`, so both reach the same entry for an out-of-range size.
    pixelSize = std::clamp(pixelSize, 1, 512);
    Atlas& atlas = AtlasFor(pixelSize);
    auto found = atlas.glyphs.find(codePoint);
    if (found != atlas.glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    glyph.advance = Advance(codePoint, static_cast<float>(pixelSize));
    if (!valid_) {
        return atlas.glyphs.emplace(codePoint, glyph).first->second;
    }
    float scale = stbtt_ScaleForMappingEmToPixels(&info_->info, static_cast<float>(pixelSize));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&info_->info, static_cast<int>(codePoint), scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0;
    int h = y1 - y0;
    // Blank characters such as the space have an empty box. They are cached with just their
    // advance, so they are not examined again.
    if (w <= 0 || h <= 0 || atlas.full) {
        return atlas.glyphs.emplace(codePoint, glyph).first->second;
    }
    // Shelf packing: a new shelf when the row is full, a taller atlas when the shelves are.
    if (atlas.shelfX + w + kGlyphPadding > atlas.width) {
        atlas.shelfX = kGlyphPadding;
        atlas.shelfY += atlas.shelfHeight + kGlyphPadding;
        atlas.shelfHeight = 0;
    }
    while (atlas.shelfY + h + kGlyphPadding > atlas.height) {
        if (atlas.height * 2 > kMaxAtlasHeight || w + 2 * kGlyphPadding > atlas.width) {
            Log::Warningf("glyph atlas of '{}' at {} px is full; further glyphs are not drawn", name(),
                          pixelSize);
            atlas.full = true;
            return atlas.glyphs.emplace(codePoint, glyph).first->second;
        }
        atlas.height *= 2;
        ++atlasClock;
        // Only the height grows. With a fixed width and rows counted from the bottom, the resize
        // appends empty rows at the top and leaves placed glyphs where they are.
        atlas.coverage.resize(static_cast<std::size_t>(atlas.width * atlas.height), 0);
        atlas.RefreshUvs();
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(w * h), 0);
    stbtt_MakeCodepointBitmap(&info_->info, bitmap.data(), w, h, w, scale, scale,
                              static_cast<int>(codePoint));
    int px = atlas.shelfX;
    int py = atlas.shelfY;
    for (int row = 0; row < h; ++row) {
        // The bitmap's first row is the top of the glyph; the atlas counts rows from the bottom.
        int atlasRow = py + (h - 1 - row);
        // In a glyph 3 rows high, bitmap row 0 lands on `py + 2` and row 2 on `py`.
        std::copy_n(bitmap.begin() + row * w, w,
                    atlas.coverage.begin() + static_cast<std::ptrdiff_t>(atlasRow * atlas.width + px));
    }
    atlas.shelfX += w + kGlyphPadding;
    atlas.shelfHeight = std::max(atlas.shelfHeight, h);
    // The box from stb_truetype has y pointing down from the baseline. A box from -10 to 2 becomes
    // a rectangle starting at -2 with height 12, two pixels below the baseline.
    glyph.rect = {static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w),
                  static_cast<float>(h)};
    glyph.drawn = true;
    Rect place{static_cast<float>(px), static_cast<float>(py), static_cast<float>(w), static_cast<float>(h)};
    atlas.places[codePoint] = place;
    auto width = static_cast<float>(atlas.width);
    auto height = static_cast<float>(atlas.height);
    glyph.uv = {place.x / width, place.y / height, place.width / width, place.height / height};
    atlas.dirty = true;
    // References into an unordered_map survive later insertions, but the coordinates behind this
    // one are rewritten when the atlas grows.
    return atlas.glyphs.emplace(codePoint, glyph).first->second;
}

const Texture2D* Font::atlas(int pixelSize) {
    // A size no glyph was requested for has no atlas, and null is returned instead of creating
    // one.
    auto it = atlases_.find(std::clamp(pixelSize, 1, 512));
    if (it == atlases_.end()) {
        return nullptr;
    }
    Atlas& atlas = *it->second;
    // Uploading here rather than per glyph means a batch of new glyphs costs one upload.
    if (atlas.dirty) {
        atlas.dirty = false;
        atlas.Upload();
    }
    return atlas.texture.get();
}

} // namespace engine
