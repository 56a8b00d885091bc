#pragma once

#include "engine/assets/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetReader;

// The kinds of value an animator parameter holds.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

template <>
struct EnumNames<AnimatorControllerParameterType> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}};
    }
};

// One parameter of a controller, with the value an animator starts with.
struct AnimatorControllerParameter {
    // The name game code sets it by.
    std::string name;
    // What it holds.
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    // Starting values, by type (a trigger starts unset).
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    // Animator::StringToHash of the name.
    int nameHash() const;
    // Reads {"name", "type", "defaultFloat", "defaultInt", "defaultBool"}.
    void Read(AssetReader& in);
};

} // namespace engine
