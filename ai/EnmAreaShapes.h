#pragma once

#include "engine/assets/EnumNames.h"

namespace KorvelScripts {

// Shape of a wander area, shared by creatures and their wander areas.
enum class EnmAreaShapes { None = 0, Circle = 1, Square = 2 };

} // namespace KorvelScripts

// Data files may name the shape.
template <>
struct engine::EnumNames<KorvelScripts::EnmAreaShapes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"Circle", 1}, {"Square", 2}};
    }
};
