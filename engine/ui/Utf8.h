#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 text to code points and back, for text layout and text entry. Broken sequences decode to
// U+FFFD instead of failing.
class Utf8 {
public:
    // The code points of `text`.
    static std::u32string Decode(std::string_view text);
    // `codePoints` as UTF-8.
    static std::string Encode(std::u32string_view codePoints);
    // One code point as UTF-8.
    static std::string Encode(char32_t codePoint);
};

} // namespace engine
