/*
 * Builds a state's transitions in code or loads them from an asset, keeping their order.
 */
#include "engine/animation/AnimatorState.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetReader.h"

#include <vector>

namespace engine {

AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
    AnimatorStateTransition& t = transitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

int AnimatorState::nameHash() const {
    return Animator::StringToHash(name);
}

void AnimatorState::Read(AssetReader& in) {
    in.Field("name", name);
    in.Field("clip", clip);
    in.Field("speed", speed);
    // Read as a vector, then copied into the deque. The assignment replaces existing transitions,
    // so earlier references from AddTransition become invalid.
    std::vector<AnimatorStateTransition> list;
    in.Field("transitions", list);
    transitions.assign(list.begin(), list.end());
}

} // namespace engine
