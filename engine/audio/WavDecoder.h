#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound data read from a file: interleaved float samples in [-1, 1].
struct DecodedAudio {
    // Interleaved samples, `channels` per frame.
    std::vector<float> samples;
    // Samples per frame.
    int channels = 0;
    // Frames per second.
    int frequency = 0;
};

// Reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32- or 64-bit floats, plain or
// in the extensible header. Anything else, or a truncated or malformed file, is refused with a reason.
class WavDecoder {
public:
    // Decodes a whole file held in memory; false (with `error` set) when it cannot.
    static bool Decode(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error);
    // Reads and decodes the file at `path`.
    static bool Load(const std::filesystem::path& path, DecodedAudio& out, std::string& error);
};

} // namespace engine
