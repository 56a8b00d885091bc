#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PixelImage;

// How a texture is sampled between its pixels.
enum class FilterMode { Point, Bilinear, Trilinear };
// What a texture shows outside the 0..1 texture coordinates.
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

template <>
struct EnumNames<FilterMode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}};
    }
};
template <>
struct EnumNames<TextureWrapMode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Repeat", 0}, {"Clamp", 1}, {"Mirror", 2}, {"MirrorOnce", 3}};
    }
};

// A 2-D picture with its pixels kept on the CPU as RGBA8 (row 0 at the bottom). Changes made with
// SetPixel / SetPixels32 reach the screen after Apply(). A data asset, so content names textures:
//   {"class": "Texture2D", "image": "textures/bark.png"}                 (a file under the content folder)
//   {"class": "Texture2D", "width": 64, "height": 64, "generate": "Checker",
//    "color": "#FFFFFF", "color2": "#404040", "cellSize": 8}            (procedural, no file needed)
// "generate" is one of "Solid" (color), "VerticalGradient" (color at the bottom, color2 at the top),
// "Checker" (cells of cellSize pixels) or "Noise" (smooth value noise between color and color2, with
// noiseScale cells across and a seed); "filterMode" and "wrapMode" take the enum names.
class Texture2D : public DataAsset {
public:
    // A 1x1 white texture (data assets start like this until their file is read).
    Texture2D();
    // A texture of the given size filled with `fill`; sizes below 1 become 1.
    Texture2D(int width, int height, const Color& fill = Color::white);

    // Pixels across.
    int width() const { return width_; }
    // Pixels up.
    int height() const { return height_; }
    // Changes the size; every pixel becomes `fill`. Sizes below 1 become 1.
    void Reinitialize(int width, int height, const Color& fill = Color::white);

    // Sets one pixel; coordinates outside the texture are ignored. Visible after Apply().
    void SetPixel(int x, int y, const Color& color);
    // One pixel; coordinates outside the texture repeat or clamp as `wrapMode` says.
    Color GetPixel(int x, int y) const;
    // Replaces every pixel (bottom row first); a list of the wrong length is logged and ignored.
    void SetPixels32(std::span<const Color32> pixels);
    // Every pixel, bottom row first.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Marks the pixels for upload to the GPU before the next draw.
    void Apply() { ++version_; }
    // Grows by one at every Apply, load or resize; the renderer uploads when it changes.
    std::uint64_t version() const { return version_; }

    // Replaces the texture with a decoded image file (PNG, JPEG...); false (logged) keeps it as it was.
    bool LoadImage(const std::filesystem::path& path);
    // Replaces the texture with decoded image bytes; false (logged) keeps it as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    // Sampling between pixels.
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    // Sampling outside 0..1.
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // Fills the texture procedurally (see the class comment for the kinds).
    void FillSolid(const Color& color);
    void FillVerticalGradient(const Color& bottom, const Color& top);
    void FillChecker(const Color& a, const Color& b, int cellSize);
    void FillNoise(const Color& a, const Color& b, float cellsAcross, int seed);

    // Reads the asset's file: an image path or a procedural description.
    void Read(AssetReader& in) override;

    // A shared 4x4 opaque white texture of the current engine (what untextured draws sample).
    static Texture2D* whiteTexture();

private:
    // Takes a decoded image's pixels, or logs why decoding failed.
    bool Adopt(bool decoded, PixelImage& image, const std::string& error);

    int width_ = 1;
    int height_ = 1;
    std::vector<Color32> pixels_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    std::uint64_t version_ = 1;
};

} // namespace engine
