/*
 * Turns RIFF/WAVE bytes into interleaved floats. Load reads the whole file into memory and hands
 * it to Decode, which walks the chunk list once and remembers the format fields and where the
 * sample data lies. The two are checked together only after the walk, so the chunks may come in
 * either order. ReadSample then converts one sample at a time, and `out` is written only once the
 * checks have passed.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Files larger than this are not sound effects; refusing them keeps a bad file from exhausting memory.
constexpr std::size_t kMaxSamples = std::size_t{1} << 28;

// Builds the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of `p` matters.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One sample at `p` as a float in [-1, 1].
float ReadSample(const std::uint8_t* p, bool isFloat, int bits) {
    if (isFloat) {
        if (bits == 32) {
            std::uint32_t raw = ReadU32(p);
            float f = 0.0f;
            std::memcpy(&f, &raw, sizeof f);
            return std::isfinite(f) ? f : 0.0f; // one bad sample must not poison the whole mix
        }
        std::uint64_t raw =
            static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
        double d = 0.0;
        std::memcpy(&d, &raw, sizeof d);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // about 0.992.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
        // The three bytes go to the top of the word so that their sign bit lands in bit 31, and
        // the shift back copies it down: FF FF FF becomes -256, then -1.
        std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                   static_cast<std::uint32_t>(p[1]) << 16 |
                                                   static_cast<std::uint32_t>(p[2]) << 24) >>
                         8;
        return static_cast<float>(v) / 8388608.0f;
    }
    default:
        // Only 32-bit integers get here, because Decode refuses other sizes first.
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0);
    }
}

} // namespace

bool WavDecoder::Decode(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t at = 12;
    // Needs a whole 8-byte chunk header, which also keeps `available` from wrapping below zero.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        std::size_t size = ReadU32(chunk + 4);
        std::size_t available = bytes.size() - at - 8;
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "the format chunk is truncated";
                return false;
            }
            format = ReadU16(body);
            channels = ReadU16(body + 2);
            // Limited before the cast, so a huge rate cannot turn negative.
            frequency =
                static_cast<int>(std::min<std::uint32_t>(ReadU32(body + 4), std::numeric_limits<int>::max()));
            blockAlign = ReadU16(body + 12);
            bits = ReadU16(body + 14);
            if (format == kFormatExtensible) {
                if (size < 40) {
                    error = "the extensible format chunk is truncated";
                    return false;
                }
                format = ReadU16(body + 24); // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = body;
            dataSize = std::min(size, available); // a writer that never patched the size still plays
        }
        // A chunk that claims more bytes than remain has to be the last one.
        if (size > available) {
            break;
        }
        // An odd chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1); // chunks are padded to even sizes
    }

    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (data == nullptr) {
        error = "no data chunk";
        return false;
    }
    bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) {
        error = "unsupported sample format " + std::to_string(format) + " (only PCM and float)";
        return false;
    }
    bool bitsOk =
        isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || frequency < 1) {
        error = "no channels or no sample rate";
        return false;
    }
    int bytesPerSample = bits / 8;
    // A frame size too small for its samples is replaced: 16-bit stereo with a stored 0 uses 4.
    // This also keeps the division below from dividing by zero.
    if (blockAlign < bytesPerSample * channels) {
        blockAlign = bytesPerSample * channels;
    }
    // Bytes that do not fill a frame are dropped: 10 bytes at 4 per frame give 2 frames.
    std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    if (frames * static_cast<std::size_t>(channels) > kMaxSamples) {
        error = "the file is too long";
        return false;
    }

    out.channels = channels;
    out.frequency = frequency;
    out.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        // Steps by the stored frame size, so padding after the samples of a frame is skipped.
        const std::uint8_t* frame = data + f * static_cast<std::size_t>(blockAlign);
        for (int c = 0; c < channels; ++c) {
            out.samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                ReadSample(frame + c * bytesPerSample, isFloat, bits);
        }
    }
    return true;
}

bool WavDecoder::Load(const std::filesystem::path& path, DecodedAudio& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, out, error);
}

} // namespace engine
