/*
 * Keeps a texture's pixels in one row-major array on the CPU and fills it from decoded images,
 * procedural patterns or single writes. A version number tells a reader of the texture when the
 * array is ready to upload again: loads, fills and resizes raise it themselves, while SetPixel and
 * SetPixels32 leave that to a later Apply. Read ties these together for content files, taking the
 * image route when a path is given and the procedural route otherwise. The array's length stays
 * equal to width times height, which the unchecked indexing in the fills and in GetPixel depends
 * on.
 */
#include "engine/render/Texture2D.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Holds the engine's white texture so that it lives and dies with the engine.
struct BuiltinTextures : Subsystem {
    // Empty until whiteTexture first needs it; callers get a raw pointer and must not delete it.
    std::unique_ptr<Texture2D> white;
};

// Maps any integer coordinate into 0..size-1, so GetPixel can index without a bounds check. Size
// must be at least 1, which Reinitialize guarantees for its own sizes.
int WrapIndex(int i, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return std::clamp(i, 0, size - 1);
    case TextureWrapMode::Mirror: {
        // One period is the picture followed by its mirror image, so the edge pixel shows twice.
        // With size 4, i = 5 gives m = 5 and then 8 - 1 - 5 = 2; i = -1 gives m = 7 and then 0.
        int period = size * 2;
        int m = ((i % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::MirrorOnce: {
        // Reflects once about the left edge, then holds the last pixel: with size 4, -3 becomes 2,
        // while 9 and -9 both end at 3.
        int m = i < 0 ? -i - 1 : i;
        return std::clamp(m, 0, size - 1);
    }
    case TextureWrapMode::Repeat:
    default:
        // The remainder of a negative number is negative in C++, so size is added before the
        // second remainder: with size 4, -1 becomes 3.
        return ((i % size) + size) % size;
    }
}

// A repeatable pseudo-random value in [0, 1] for a lattice point.
float LatticeValue(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition, so the same point and seed give the
    // same value on every run.
    auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
             static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits because a float holds every integer of that size exactly; the largest one
    // divides to exactly 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Eases t with zero slope at 0 and 1, so neighbouring noise cells join without a visible crease.
// 0.25 becomes 0.15625 and 0.5 stays 0.5.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

Texture2D::Texture2D() : Texture2D(1, 1) {}

Texture2D::Texture2D(int width, int height, const Color& fill) {
    Reinitialize(width, height, fill);
}

void Texture2D::Reinitialize(int width, int height, const Color& fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // The product is taken in size_t so that large sizes don't overflow int. Color is converted to
    // its 8-bit form once, not per pixel.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(fill));
    ++version_;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // The version is left alone here, so many pixels can be written for the price of one upload at
    // Apply.
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        Color32(color);
}

Color Texture2D::GetPixel(int x, int y) const {
    int px = WrapIndex(x, width_, wrapMode_);
    int py = WrapIndex(y, height_, wrapMode_);
    return pixels_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(px)];
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The length must match exactly, since the copy below writes as many pixels as it is given.
    if (pixels.size() != pixels_.size()) {
        Log::Warningf("Texture2D '{}': SetPixels32 got {} pixels for a {}x{} texture", name(), pixels.size(),
                      width_, height_);
        return;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

bool Texture2D::LoadImage(const std::filesystem::path& path) {
    PixelImage image;
    std::string error;
    bool decoded = ImageCodec::DecodeFile(path, image, error);
    return Adopt(decoded, image, error);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    PixelImage image;
    std::string error;
    bool decoded = ImageCodec::Decode(bytes, image, error);
    return Adopt(decoded, image, "cannot decode image: " + error);
}

// Shared end of both LoadImage overloads. Nothing is changed before the decoded check, so a failed
// load keeps the old size, pixels and version. On success the pixel array is moved out of the
// image, which the caller must not read afterwards.
bool Texture2D::Adopt(bool decoded, PixelImage& image, const std::string& error) {
    if (!decoded) {
        Log::Warningf("Texture2D '{}': {}", name(), error);
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    pixels_ = std::move(image.pixels);
    ++version_;
    return true;
}

void Texture2D::FillSolid(const Color& color) {
    std::fill(pixels_.begin(), pixels_.end(), Color32(color));
    ++version_;
}

void Texture2D::FillVerticalGradient(const Color& bottom, const Color& top) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height - 1 makes the last row exactly the top colour: with 5 rows, row 2
        // gets t = 0.5. A texture one row high takes the bottom colour instead of dividing by
        // zero.
        float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
        Color32 c(Color::Lerp(bottom, top, t));
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row, row + width_, c);
    }
    ++version_;
}

void Texture2D::FillChecker(const Color& a, const Color& b, int cellSize) {
    cellSize = std::max(1, cellSize);
    const Color32 ca(a);
    const Color32 cb(b);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Cells whose column and row numbers add up to an odd number take b. With cellSize 8,
            // pixel (8, 0) is in cell (1, 0) and gets b, while (8, 8) is in cell (1, 1) and gets
            // a.
            bool odd = ((x / cellSize) + (y / cellSize)) % 2 != 0;
            pixels_[static_cast<std::size_t>(y * width_ + x)] = odd ? cb : ca;
        }
    }
    ++version_;
}

// Value noise: each pixel blends the random values at the four corners of its lattice cell. The
// same cell count is used on both axes, so cells stretch on a texture that isn't square.
void Texture2D::FillNoise(const Color& a, const Color& b, float cellsAcross, int seed) {
    float cells = std::max(1.0f, cellsAcross);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Samples at pixel centres. With width 64 and 8 cells, x = 0 lands at 0.0625 and x =
            // 63 at 7.9375, so the cell index stays within 0..7.
            float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width_) * cells;
            float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(height_) * cells;
            int ix = static_cast<int>(std::floor(fx));
            int iy = static_cast<int>(std::floor(fy));
            float tx = Smooth(fx - static_cast<float>(ix));
            float ty = Smooth(fy - static_cast<float>(iy));
            float v00 = LatticeValue(ix, iy, seed);
            float v10 = LatticeValue(ix + 1, iy, seed);
            float v01 = LatticeValue(ix, iy + 1, seed);
            float v11 = LatticeValue(ix + 1, iy + 1, seed);
            // Blends along x on the lower and upper cell edges, then along y between the two
            // results.
            float v = Mathf::LerpUnclamped(Mathf::LerpUnclamped(v00, v10, tx),
                                           Mathf::LerpUnclamped(v01, v11, tx), ty);
            pixels_[static_cast<std::size_t>(y * width_ + x)] = Color32(Color::Lerp(a, b, v));
        }
    }
    ++version_;
}

void Texture2D::Read(AssetReader& in) {
    DataAsset::Read(in);
    // Sampling modes are read before the branch below because they apply to image and procedural
    // textures alike.
    in.Field("filterMode", filterMode_);
    in.Field("wrapMode", wrapMode_);
    std::string image;
    in.Field("image", image);
    if (!image.empty()) {
        std::filesystem::path path(image);
        // Relative paths are joined to the content folder only while an engine exists; without one
        // they are used as they stand.
        if (path.is_relative()) {
            if (Engine* engine = Engine::currentOrNull()) {
                path = std::filesystem::path(engine->config().contentFolder) / path;
            }
        }
        if (LoadImage(path)) {
            return;
        }
        // A missing file leaves a visible magenta placeholder rather than nothing.
        Reinitialize(4, 4, Color::magenta);
        return;
    }
    int width = width_;
    int height = height_;
    in.Field("width", width);
    in.Field("height", height);
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        in.Error("width", "texture size must be between 1 and 8192");
        // The error is reported, yet loading goes on with the nearest allowed size: a width of
        // 10000 becomes 8192.
        width = std::clamp(width, 1, 8192);
        height = std::clamp(height, 1, 8192);
    }
    Color color = Color::white;
    Color color2 = Color::black;
    int cellSize = 8;
    float noiseScale = 8.0f;
    int seed = 0;
    std::string generate = "Solid";
    in.Field("color", color);
    in.Field("color2", color2);
    in.Field("cellSize", cellSize);
    in.Field("noiseScale", noiseScale);
    in.Field("seed", seed);
    in.Field("generate", generate);
    // Sizes the array before any fill runs, and already paints it in color, so "Solid" is finished
    // here and an unknown kind stays a plain texture.
    Reinitialize(width, height, color);
    if (generate == "Solid") {
        return;
    }
    if (generate == "VerticalGradient") {
        FillVerticalGradient(color, color2);
    } else if (generate == "Checker") {
        FillChecker(color, color2, cellSize);
    } else if (generate == "Noise") {
        FillNoise(color, color2, noiseScale, seed);
    } else {
        in.Error("generate", "unknown kind '" + generate + "' (Solid, VerticalGradient, Checker, Noise)");
    }
}

Texture2D* Texture2D::whiteTexture() {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) {
        Log::Error("Texture2D::whiteTexture needs a running engine");
        return nullptr;
    }
    auto& builtin = engine->Get<BuiltinTextures>();
    // Created on the first request and then reused for as long as this engine's subsystem lives.
    if (!builtin.white) {
        builtin.white = std::make_unique<Texture2D>(4, 4, Color::white);
        builtin.white->SetName("WhiteTexture");
    }
    return builtin.white.get();
}

} // namespace engine
