#pragma once

#include "engine/assets/EnumNames.h"

#include <string_view>
#include <utility>
#include <vector>

namespace KorvelScripts {

// When a designer-driven action component fires.
enum class EnumActionStages {
    None = 0,
    AtCreation = 1,
    WhenEnabled = 2,
    AtFirstFrame = 3,
    WhenDisabled = 4,
    WhenDestroyed = 5,
    // When the button on the same object is clicked.
    OnClick = 6,
    // Only through FncPerformAction.
    CalledViaScript = 7,
};

} // namespace KorvelScripts

template <>
struct engine::EnumNames<KorvelScripts::EnumActionStages> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0},         {"AtCreation", 1},    {"WhenEnabled", 2}, {"AtFirstFrame", 3},
                {"WhenDisabled", 4}, {"WhenDestroyed", 5}, {"OnClick", 6},     {"CalledViaScript", 7}};
    }
};
