#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// Parses JSON text without throwing. A number too large for a double (1e400) makes the whole
// text fail in a plain parse; here it becomes null instead, so that only the one value that holds
// it is lost and the reader can fall back for that value alone.
class JsonText {
public:
    // The parsed document, or a discarded value (`is_discarded()`) when the text is not JSON.
    static nlohmann::json Parse(std::string_view text);
    // `text` with every number whose magnitude overflows a double replaced by null (strings are
    // left alone); `changed` tells whether any was.
    static std::string NullOverflowingNumbers(std::string_view text, bool& changed);
};

} // namespace engine
