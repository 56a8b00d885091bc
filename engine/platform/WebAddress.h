#pragma once

#include <string_view>

namespace engine {

// Which addresses the game may open or fetch.
class WebAddress {
public:
    // True for an http:// or https:// address (any letter case) with a host, and without
    // spaces or control characters, so that no browser, opener or client can take it for
    // anything but a web address.
    static bool IsAllowed(std::string_view url);
    // True for an allowed address whose host is this machine (127.0.0.1, localhost or [::1]).
    static bool IsLoopback(std::string_view url);
};

} // namespace engine
