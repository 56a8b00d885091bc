#include "engine/platform/WebAddress.h"

#include <cctype>

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool WebAddress::IsAllowed(std::string_view url) {
    std::size_t schemeLength = StartsWithNoCase(url, "https://")  ? 8
                               : StartsWithNoCase(url, "http://") ? 7
                                                                  : 0;
    if (schemeLength == 0 || url.size() == schemeLength) {
        return false;
    }
    char firstOfHost = url[schemeLength];
    if (firstOfHost == '/' || firstOfHost == '?' || firstOfHost == '#') {
        return false;
    }
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

} // namespace engine
