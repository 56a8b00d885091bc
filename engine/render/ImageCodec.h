#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory; row 0 is the bottom row (as textures and the frame buffer store it).
struct PixelImage {
    int width = 0;               // pixels across
    int height = 0;              // pixels up
    std::vector<Color32> pixels; // width * height pixels, bottom row first
};

// Decoding and encoding of image files (stb_image and stb_image_write).
class ImageCodec {
public:
    // Decodes PNG, JPEG, BMP, TGA... bytes; false (with `error` set) when they are not an image.
    static bool Decode(std::span<const std::uint8_t> bytes, PixelImage& out, std::string& error);
    // Reads and decodes a file; false (with `error` set) when it is missing or not an image.
    static bool DecodeFile(const std::filesystem::path& path, PixelImage& out, std::string& error);
    // Encodes a picture as PNG bytes; empty on failure.
    static std::vector<std::uint8_t> EncodePng(const PixelImage& image);
    // Writes a picture as a PNG file; false (with `error` set) when the file cannot be written.
    static bool WritePng(const std::filesystem::path& path, const PixelImage& image, std::string& error);
};

} // namespace engine
