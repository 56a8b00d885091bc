/*
 * Converts between image file bytes and bottom-row-first RGBA pixels. The stb libraries work from
 * the top row down, so decoding flips the rows as it copies them, and encoding passes the last row
 * with a negative stride instead of making a flipped copy. The file functions wrap the in-memory
 * ones: DecodeFile reads the whole file and calls Decode, and WritePng encodes before it touches
 * the disk.
 */
#include "engine/render/ImageCodec.h"

#include <cstring>
#include <fstream>
#include <iterator>

// The single home of the stb image implementations in the engine.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Copies top-row-first RGBA bytes into bottom-row-first pixels.
void CopyFlipped(const std::uint8_t* rgba, int width, int height, std::vector<Color32>& out) {
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Row y is filled from source row height - 1 - y, so in a picture of 3 rows, row 0 comes
        // from row 2.
        const std::uint8_t* src = rgba + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), src,
                    rowBytes);
    }
}

// Write callback for stb: context is the vector being filled, and each call appends its bytes, so
// the encoder may deliver the PNG in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

// CopyFlipped and EncodePng treat pixels as raw bytes, so padding or wider channels in Color32
// would scramble the picture.
static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, PixelImage& out, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 requests RGBA whatever the file stores, which is the layout CopyFlipped expects;
    // channels receives the file's own count.
    stbi_uc* rgba =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (rgba == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr ? reason : "not an image";
        return false;
    }
    // The output is first touched here, so a failed decode leaves the caller's picture as it was.
    out.width = width;
    out.height = height;
    CopyFlipped(rgba, width, height, out.pixels);
    stbi_image_free(rgba);
    return true;
}

bool ImageCodec::DecodeFile(const std::filesystem::path& path, PixelImage& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return false;
    }
    // The extra parentheses stop this from being parsed as a function declaration. An empty file
    // gives an empty vector, which Decode rejects.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!Decode(bytes, out, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const PixelImage& image) {
    std::vector<std::uint8_t> png;
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // A pixel count that disagrees with the size is refused, because the encoder trusts the size
    // and could read past the vector.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != count) {
        return png;
    }
    // The file stores the top row first; start at the last row and walk backwards.
    const int stride = image.width * 4;
    // For a picture 2 wide and 3 high the stride is 8, so encoding starts at byte 16 and steps
    // back to 8, then 0.
    const auto* last = reinterpret_cast<const std::uint8_t*>(image.pixels.data()) +
                       static_cast<std::size_t>(image.height - 1) * static_cast<std::size_t>(stride);
    // Zero means failure; clearing drops any bytes already appended, so callers can test for an
    // empty result.
    if (stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, last, -stride) == 0) {
        png.clear();
    }
    return png;
}

bool ImageCodec::WritePng(const std::filesystem::path& path, const PixelImage& image, std::string& error) {
    std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        error =
            "cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " image";
        return false;
    }
    std::error_code ec;
    // A bare file name has no folder to create. If creating one fails, the error surfaces through
    // the stream check below.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open stays failed, so this one check covers opening as well as
    // writing.
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace engine
