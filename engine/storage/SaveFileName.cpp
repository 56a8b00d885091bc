#include "engine/storage/SaveFileName.h"

#include <cstdint>

namespace engine {
namespace {

bool IsAsciiWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Length of the well-formed UTF-8 sequence of a non-ASCII, non-control character starting at
// `at`, or 0 when the bytes there are not one (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF and the C1 controls all give 0).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    bool control = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || control || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1; // lower-case digits are never written, so they never decode
}

} // namespace

bool SaveFileName::IsPlain(std::string_view identifier) {
    if (identifier.empty() || identifier.front() == '.' || identifier.find("..") != std::string_view::npos) {
        return false;
    }
    // Some file systems drop a trailing dot or space, which would merge "a." with "a".
    if (identifier.back() == '.' || identifier.back() == ' ') {
        return false;
    }
    for (std::size_t i = 0; i < identifier.size();) {
        auto c = static_cast<unsigned char>(identifier[i]);
        if (IsAsciiWordByte(c) || c == '.' || c == ' ') {
            ++i;
            continue;
        }
        std::size_t length = c >= 0x80 ? Utf8CharacterLength(identifier, i) : 0;
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string SaveFileName::Encode(std::string_view identifier) {
    std::string name;
    if (IsPlain(identifier)) {
        name = identifier;
    } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        name.reserve(identifier.size() * 3 + 1);
        name.push_back('~');
        for (std::size_t i = 0; i < identifier.size();) {
            auto c = static_cast<unsigned char>(identifier[i]);
            std::size_t keep = IsAsciiWordByte(c) ? 1 : c >= 0x80 ? Utf8CharacterLength(identifier, i) : 0;
            if (keep > 0) {
                name.append(identifier.substr(i, keep));
                i += keep;
            } else {
                name.push_back('%');
                name.push_back(kHex[c >> 4]);
                name.push_back(kHex[c & 0x0F]);
                ++i;
            }
        }
    }
    name.append(kExtension);
    return name;
}

std::optional<std::string> SaveFileName::Decode(std::string_view fileName) {
    if (fileName.size() <= kExtension.size() || !fileName.ends_with(kExtension)) {
        return std::nullopt;
    }
    std::string_view stem = fileName.substr(0, fileName.size() - kExtension.size());
    std::string identifier;
    if (stem.front() != '~') {
        identifier = stem;
    } else {
        for (std::size_t i = 1; i < stem.size(); ++i) {
            if (stem[i] != '%') {
                identifier.push_back(stem[i]);
                continue;
            }
            int high = i + 2 < stem.size() ? HexValue(stem[i + 1]) : -1;
            int low = i + 2 < stem.size() ? HexValue(stem[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            identifier.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
    }
    // Only a file that is exactly what its identifier encodes to belongs to the store; anything
    // else in the folder (a hand-made "a~b.json", "%41" spelled for a plain byte) is not a value.
    if (Encode(identifier) != fileName) {
        return std::nullopt;
    }
    return identifier;
}

} // namespace engine
