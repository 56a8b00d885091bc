#pragma once

#include "engine/animation/AnimatorState.h"

#include <deque>
#include <string>
#include <string_view>

namespace engine {

class AssetReader;

// One layer of a controller: a state machine of its own, played at the same time as the other layers.
struct AnimatorControllerLayer {
    // The layer's name (full state paths are "<layer>.<state>").
    std::string name;
    // Blend weight an animator starts with (the first layer always counts fully).
    float defaultWeight = 1.0f;
    // Whether the animator runs an inverse-kinematics pass (OnAnimatorIK) for this layer.
    bool iKPass = false;
    // The state the layer starts in (empty: the first state).
    std::string defaultState;
    // The states (a deque, so references from AddState stay valid).
    std::deque<AnimatorState> states;
    // Transitions tried from whatever state the layer is in, before that state's own.
    std::deque<AnimatorStateTransition> anyStateTransitions;

    // Adds a state; the first one added is the default unless defaultState names another.
    AnimatorState& AddState(std::string name, AnimationClip* clip = nullptr, float speed = 1.0f);
    // Adds a transition from any state to `destination`.
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);
    // Index of the state called `name` (or "<layer>.<name>"), -1 when there is none.
    int FindState(std::string_view name) const;
    // Index of the state whose short name or full path hashes to `hash`, -1 when there is none.
    int FindState(int hash) const;
    // Index of the starting state, -1 for a layer without states.
    int defaultStateIndex() const;
    // Reads {"name", "defaultWeight", "iKPass", "defaultState", "states", "anyStateTransitions"}.
    void Read(AssetReader& in);
};

} // namespace engine
