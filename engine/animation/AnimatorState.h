#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/core/Ref.h"

#include <deque>
#include <string>

namespace engine {

class AssetReader;

// One state of a controller layer: the clip it plays, how fast, and the ways out of it.
struct AnimatorState {
    // The name Play and CrossFade use (unique within its layer).
    std::string name;
    // The clip played; an empty state plays nothing and lasts one second.
    Ref<AnimationClip> clip;
    // Playback speed of the clip (negative plays backwards).
    float speed = 1.0f;
    // The ways out, tried in order (a deque, so references from AddTransition stay valid).
    std::deque<AnimatorStateTransition> transitions;

    // Adds a transition to `destination`; the reference stays valid while the state lives.
    AnimatorStateTransition& AddTransition(std::string destination);
    // Animator::StringToHash of the name.
    int nameHash() const;
    // Reads {"name", "clip" (a clip asset's name), "speed", "transitions"}.
    void Read(AssetReader& in);
};

} // namespace engine
