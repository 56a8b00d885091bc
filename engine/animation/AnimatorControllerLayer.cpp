/*
 * Fills one layer's states and any-state transitions, call by call or from an asset, and turns a
 * state's name or hash into its index in the list, where the first match wins.
 */
#include "engine/animation/AnimatorControllerLayer.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetReader.h"

#include <vector>

namespace engine {

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, AnimationClip* clip, float speed) {
    AnimatorState& s = states.emplace_back();
    s.name = std::move(stateName);
    s.clip = clip;
    s.speed = speed;
    return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
    AnimatorStateTransition& t = anyStateTransitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    std::string_view shortName = stateName;
    // With a layer called "Base", "Base.Run" is also tried as "Run", while "Base." has nothing
    // after the dot and is not cut. The uncut name is still compared below, so a state whose own
    // name has such a prefix is found too.
    if (stateName.size() > name.size() + 1 && stateName.substr(0, name.size()) == name &&
        stateName[name.size()] == '.') {
        shortName = stateName.substr(name.size() + 1);
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName || states[i].name == shortName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorControllerLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash() == hash || Animator::StringToHash(name + "." + states[i].name) == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorControllerLayer::defaultStateIndex() const {
    if (states.empty()) {
        return -1;
    }
    if (defaultState.empty()) {
        return 0;
    }
    // A default that names no state falls back to the first one, so a layer with states has a
    // valid start.
    int i = FindState(defaultState);
    return i >= 0 ? i : 0;
}

void AnimatorControllerLayer::Read(AssetReader& in) {
    in.Field("name", name);
    in.Field("defaultWeight", defaultWeight);
    in.Field("iKPass", iKPass);
    in.Field("defaultState", defaultState);
    std::vector<AnimatorState> stateList;
    in.Field("states", stateList);
    // Replaces the whole list, so references AddState gave out before the read are no longer
    // valid.
    states.assign(stateList.begin(), stateList.end());
    std::vector<AnimatorStateTransition> anyList;
    in.Field("anyStateTransitions", anyList);
    anyStateTransitions.assign(anyList.begin(), anyList.end());
}

} // namespace engine
