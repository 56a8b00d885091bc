/*
 * Parses JSON and, only if that fails, tries once more with overflowing numbers replaced by null.
 * Normal documents therefore never pay for the rewriting scan.
 */
#include "engine/core/JsonText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

bool IsNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether the number token overflows a double (strtod gives infinity with ERANGE).
bool Overflows(std::string_view token) {
    std::string copy(token);
    // Reset because strtod leaves errno alone on success, and a stale ERANGE could be misread.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // ERANGE is also set on underflow, so the infinity test keeps tiny numbers such as 1e-400 from
    // becoming null.
    return errno == ERANGE && std::isinf(value);
}

} // namespace

std::string JsonText::NullOverflowingNumbers(std::string_view text, bool& changed) {
    changed = false;
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            out.push_back(c);
            // An escape is copied as a pair, so the quote in \" does not end the string.
            if (c == '\\' && i + 1 < text.size()) {
                out.push_back(text[i + 1]);
                i += 2;
                continue;
            }
            inString = c != '"';
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && IsNumberByte(text[end])) {
                ++end;
            }
            std::string_view token = text.substr(i, end - i);
            if (Overflows(token)) {
                out += "null";
                changed = true;
            } else {
                out += token;
            }
            i = end;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

nlohmann::json JsonText::Parse(std::string_view text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_discarded()) {
        return document;
    }
    bool changed = false;
    std::string mended = NullOverflowingNumbers(text, changed);
    // Without a replacement a second parse would fail the same way, so the discarded result is
    // returned. With one, {"a":1e400,"b":2} is parsed again as {"a":null,"b":2}.
    if (!changed) {
        return document;
    }
    return nlohmann::json::parse(mended, nullptr, false);
}

} // namespace engine
