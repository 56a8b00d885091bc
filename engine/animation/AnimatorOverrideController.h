#pragma once

#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimationClip;
class AssetReader;

// Plays the states of a base controller with other clips: per original clip (every state that played
// it plays the replacement) or per state. Made in code from a base controller (a fresh one per play is
// cheap) or loaded as a data asset:
//   { "controller": "controller1",
//     "overrides": [ { "original": "State1", "override": "deer_walk" } ] }
// where "original" names a clip of the base controller or, failing that, one of its states.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    // The replacement for one original clip or one state, as `controller[...]` gives it: assign a clip
    // (nullptr removes the override), read the clip that now plays.
    class ClipSlot {
    public:
        // Replaces the clip (nullptr restores the original).
        ClipSlot& operator=(AnimationClip* clip);
        // The clip that plays: the replacement, or the original when there is none.
        AnimationClip* get() const;
        operator AnimationClip*() const { return get(); }

    private:
        friend class AnimatorOverrideController;
        ClipSlot(AnimatorOverrideController* owner, AnimationClip* original, std::string state)
            : owner_(owner), original_(original), state_(std::move(state)) {}
        AnimatorOverrideController* owner_;
        AnimationClip* original_; // set for a per-clip slot
        std::string state_;       // set for a per-state slot
    };

    AnimatorOverrideController() = default;
    // An override of `controller` (no clip replaced yet).
    explicit AnimatorOverrideController(RuntimeAnimatorController* controller);

    // The base controller.
    RuntimeAnimatorController* runtimeAnimatorController() const { return base_.get(); }
    // Sets the base; overrides of clips the new base does not play are dropped.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

    // The replacement of an original clip of the base.
    ClipSlot operator[](AnimationClip* originalClip);
    // The replacement of the base's clip called `name`, or else of its state called `name`; assigning to a
    // name that is neither is logged and ignored.
    ClipSlot operator[](std::string_view name);

    // Number of distinct original clips the base plays.
    int overridesCount() const;
    // Fills `overrides` with (original clip, replacement or nullptr) for every original clip of the base.
    void GetOverrides(std::vector<std::pair<AnimationClip*, AnimationClip*>>& overrides) const;
    // Sets the replacement of each listed original clip (nullptr restores it).
    void ApplyOverrides(const std::vector<std::pair<AnimationClip*, AnimationClip*>>& overrides);

    const std::vector<AnimatorControllerParameter>& parameters() const override;
    const std::deque<AnimatorControllerLayer>& layers() const override;
    AnimationClip* StateClip(int layer, int state) const override;

    void Read(AssetReader& in) override;

private:
    struct OverrideRecord {
        std::string original; // "original" in the file
        std::string replacement;
        void Read(AssetReader& in);
    };
    struct ClipOverride {
        Ref<AnimationClip> original;
        Ref<AnimationClip> replacement;
    };
    struct StateOverride {
        std::string state;
        Ref<AnimationClip> replacement;
    };

    void SetClipOverride(AnimationClip* original, AnimationClip* replacement);
    void SetStateOverride(const std::string& state, AnimationClip* replacement);
    AnimationClip* ClipOverrideFor(const AnimationClip* original) const;
    const StateOverride* StateOverrideFor(std::string_view state) const;
    bool HasState(std::string_view state) const;
    AnimationClip* BaseClipOfState(std::string_view state) const;

    Ref<RuntimeAnimatorController> base_;
    std::vector<ClipOverride> clips_;
    std::vector<StateOverride> states_;
};

} // namespace engine
