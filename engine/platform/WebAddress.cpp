/*
 * Decides by text alone, without parsing libraries or name lookups, whether an address is a web
 * address and whether it points at this machine. IsLoopback starts with IsAllowed, so its later
 * steps can count on a known scheme and at least one character after it.
 */
#include "engine/platform/WebAddress.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// The prefix must be given in lower case, as only the text is lowered.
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

bool WebAddress::IsLoopback(std::string_view url) {
    if (!IsAllowed(url)) {
        return false;
    }
    std::string_view rest = url.substr(StartsWithNoCase(url, "https://") ? 8 : 7);
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) {
        return false;
    }
    std::string_view host = authority;
    if (host.starts_with('[')) {
        // Without a closing bracket find gives npos, and npos + 1 wraps to 0, so the host becomes
        // empty and matches nothing.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    std::string lower;
    for (char c : host) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return lower == "127.0.0.1" || lower == "localhost" || lower == "[::1]";
}

} // namespace engine
