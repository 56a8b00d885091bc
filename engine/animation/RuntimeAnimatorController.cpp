/*
 * Stores a controller's parameters and layers, built by the Add methods or loaded by Read, and
 * answers which clips its states play. Clip queries go through the virtual layers and StateClip,
 * so a derived controller can substitute its own data and clips. Building, reading and validating
 * work directly on this object's own members. Validation runs last in Read, once names can be
 * resolved, and only logs what it finds.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

AnimationClip* RuntimeAnimatorController::StateClip(int layer, int state) const {
    const auto& ls = layers();
    if (layer < 0 || layer >= static_cast<int>(ls.size())) {
        return nullptr;
    }
    const auto& states = ls[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) {
        return nullptr;
    }
    return states[static_cast<std::size_t>(state)].clip.get();
}

// Calling the virtual StateClip, rather than reading the state's clip, makes a derived controller
// list its replacements. Two states sharing a clip yield one entry, at the place of the first.
std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> clips;
    const auto& ls = layers();
    for (std::size_t l = 0; l < ls.size(); ++l) {
        for (std::size_t s = 0; s < ls[l].states.size(); ++s) {
            AnimationClip* c = StateClip(static_cast<int>(l), static_cast<int>(s));
            // A linear search keeps the order of first use, which a set would lose.
            if (c != nullptr && std::find(clips.begin(), clips.end(), c) == clips.end()) {
                clips.push_back(c);
            }
        }
    }
    return clips;
}

AnimatorControllerParameter& RuntimeAnimatorController::AddParameter(std::string name,
                                                                     AnimatorControllerParameterType type) {
    AnimatorControllerParameter& p = parameters_.emplace_back();
    p.name = std::move(name);
    p.type = type;
    return p;
}

AnimatorControllerLayer& RuntimeAnimatorController::AddLayer(std::string name) {
    AnimatorControllerLayer& l = layers_.emplace_back();
    l.name = std::move(name);
    return l;
}

AnimatorState& RuntimeAnimatorController::AddState(std::string name, AnimationClip* clip, int layer) {
    // Must come before the range check: on an empty controller, layer 0 then names the new layer,
    // while layer 2 still warns and falls back to it.
    if (layers_.empty()) {
        AddLayer("Base Layer");
    }
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        // The name is still needed here, so it is moved only in the final call.
        Log::Warningf("controller '{}': no layer {} for state '{}'; it goes to the first layer", this->name(),
                      layer, name);
        layer = 0;
    }
    return layers_[static_cast<std::size_t>(layer)].AddState(std::move(name), clip);
}

void RuntimeAnimatorController::Read(AssetReader& in) {
    in.Field("parameters", parameters_);
    // The layers are read into a vector first because the member is a deque; assigning replaces
    // all earlier layers and ends references to them.
    std::vector<AnimatorControllerLayer> list;
    in.Field("layers", list);
    layers_.assign(list.begin(), list.end());
    Validate(in);
}

// Problems are reported without changing or rejecting anything, so a controller with errors still
// loads.
void RuntimeAnimatorController::Validate(AssetReader& in) const {
    auto report = [&in](const std::string& where, const std::string& problem) {
        Log::Errorf("{}: {}: {}", in.file(), where, problem);
    };
    auto findParameter = [this](const std::string& name) -> const AnimatorControllerParameter* {
        for (const auto& p : parameters_) {
            if (p.name == name) {
                return &p;
            }
        }
        return nullptr;
    };
    auto checkTransition = [&](const AnimatorControllerLayer& layer, const AnimatorStateTransition& t,
                               const std::string& where) {
        if (layer.FindState(t.destination) < 0) {
            // Destinations are looked up in the transition's own layer only; a state of the same
            // name in another layer does not count.
            report(where, "no state '" + t.destination + "' to go to");
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            report(where, "a transition without conditions needs an exit time; it is never taken");
        }
        for (const auto& c : t.conditions) {
            const AnimatorControllerParameter* p = findParameter(c.parameter);
            if (p == nullptr) {
                report(where, "no parameter '" + c.parameter + "'");
                // Without a parameter there is no type to check the mode against.
                continue;
            }
            using T = AnimatorControllerParameterType;
            using M = AnimatorConditionMode;
            // The accepted modes mirror those AnimatorParameters::Holds can satisfy for each type.
            // For example, Equals on a Float is reported here and would always be false there.
            bool fits = false;
            switch (p->type) {
            case T::Float:
                fits = c.mode == M::Greater || c.mode == M::Less;
                break;
            case T::Int:
                // An Int takes the four comparing modes. A condition left at the default mode If
                // is therefore reported for an Int or a Float.
                fits = c.mode != M::If && c.mode != M::IfNot;
                break;
            case T::Bool:
            case T::Trigger:
                fits = c.mode == M::If || c.mode == M::IfNot;
                break;
            }
            if (!fits) {
                report(where, "parameter '" + c.parameter + "' cannot be tested that way");
            }
        }
    };
    for (const auto& layer : layers_) {
        std::string where = "layers." + layer.name;
        // An empty default state is a valid choice and goes unreported.
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0) {
            report(where, "no default state '" + layer.defaultState + "'; the first state is used");
        }
        for (const auto& t : layer.anyStateTransitions) {
            checkTransition(layer, t, where + ".anyStateTransitions");
        }
        for (const auto& s : layer.states) {
            for (const auto& t : s.transitions) {
                // The location names layer and state, as in "layers.Base Layer.Idle".
                checkTransition(layer, t, where + "." + s.name);
            }
        }
    }
}

} // namespace engine
