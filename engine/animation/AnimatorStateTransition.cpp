/*
 * Fills transitions and their conditions from an asset or through chained calls in code.
 */
#include "engine/animation/AnimatorStateTransition.h"

#include "engine/assets/AssetReader.h"

namespace engine {

void AnimatorCondition::Read(AssetReader& in) {
    in.Field("mode", mode);
    in.Field("parameter", parameter);
    in.Field("threshold", threshold);
}

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    // The braces follow the member order of AnimatorCondition (mode, parameter, threshold), not
    // the argument order here; reordering those members would break this line.
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

void AnimatorStateTransition::Read(AssetReader& in) {
    in.Field("destination", destination);
    // Each element is an AnimatorCondition with its own Read.
    in.Field("conditions", conditions);
    in.Field("hasExitTime", hasExitTime);
    in.Field("exitTime", exitTime);
    in.Field("duration", duration);
    in.Field("hasFixedDuration", hasFixedDuration);
    in.Field("offset", offset);
    in.Field("canTransitionToSelf", canTransitionToSelf);
}

} // namespace engine
