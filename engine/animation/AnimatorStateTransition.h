#pragma once

#include "engine/assets/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetReader;

// How a condition tests its parameter.
enum class AnimatorConditionMode {
    If = 1,      // a bool is true, a trigger is set
    IfNot = 2,   // a bool is false
    Greater = 3, // a float or int is above the threshold
    Less = 4,    // a float or int is below the threshold
    Equals = 6,  // an int equals the threshold
    NotEqual = 7 // an int differs from the threshold
};

template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}};
    }
};

// One test a transition needs to pass.
struct AnimatorCondition {
    // How the parameter is tested.
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    // The parameter's name.
    std::string parameter;
    // The value compared with (ints compare with it rounded).
    float threshold = 0.0f;

    // Reads {"mode", "parameter", "threshold"}.
    void Read(AssetReader& in);
};

// A way out of a state: taken when every condition holds and, with an exit time, once the state's
// normalized time has reached it; it cross-fades to the destination over its duration.
struct AnimatorStateTransition {
    // The state it leads to (by name, in the same layer).
    std::string destination;
    // Every one of them must hold.
    std::vector<AnimatorCondition> conditions;
    // Whether the transition also waits for the exit time.
    bool hasExitTime = false;
    // Normalized time of the source state at which it may go (below 1 on a looping state: in every loop).
    float exitTime = 1.0f;
    // Cross-fade length: seconds with hasFixedDuration, else a fraction of the source state's length.
    float duration = 0.25f;
    bool hasFixedDuration = true;
    // Normalized time the destination starts at.
    float offset = 0.0f;
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;

    // Adds a condition; returns this transition for chaining.
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
    // Reads {"destination", "conditions", "hasExitTime", "exitTime", "duration", "hasFixedDuration",
    // "offset", "canTransitionToSelf"}.
    void Read(AssetReader& in);
};

} // namespace engine
