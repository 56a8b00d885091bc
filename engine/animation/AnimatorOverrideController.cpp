/*
 * Presents a base controller's layers and parameters as its own while swapping the clips its
 * states play. Replacements sit in two lists, one keyed by original clip and one by state name,
 * and a state's own entry goes before that of its clip. Indexing gives a slot that reads and
 * writes those lists directly, and loading from an asset goes through the same slots. The base has
 * to be set before names are used, since clip and state names are looked up in it.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
// These stand in when there is no base: parameters() and layers() return references, so the empty
// lists must outlive the call.
const std::vector<AnimatorControllerParameter> kNoParameters;
const std::deque<AnimatorControllerLayer> kNoLayers;

// Sets the replacement of the entry `matches` finds in `list`: updated, added by `make`, or removed for
// nullptr.
template <class List, class Match, class Make>
void SetOverride(List& list, Match matches, AnimationClip* replacement, Make make) {
    auto it = std::find_if(list.begin(), list.end(), matches);
    if (it == list.end()) {
        // Clearing an override that was never set does nothing. Since an existing entry is updated
        // rather than added again, a key has at most one entry.
        if (replacement != nullptr) {
            list.push_back(make());
        }
    } else if (replacement == nullptr) {
        list.erase(it);
    } else {
        it->replacement = replacement;
    }
}
} // namespace

AnimatorOverrideController::ClipSlot& AnimatorOverrideController::ClipSlot::operator=(AnimationClip* clip) {
    // The clip is tested first, so a slot made for a clip never touches the state list. The change
    // goes straight to the controller, as the slot keeps no replacement itself.
    if (original_ != nullptr) {
        owner_->SetClipOverride(original_, clip);
    } else if (!state_.empty()) {
        owner_->SetStateOverride(state_, clip);
    } // else the name matched nothing, which operator[] logged
    return *this;
}

AnimationClip* AnimatorOverrideController::ClipSlot::get() const {
    if (original_ != nullptr) {
        AnimationClip* replacement = owner_->ClipOverrideFor(original_);
        return replacement != nullptr ? replacement : original_;
    }
    if (!state_.empty()) {
        if (const StateOverride* s = owner_->StateOverrideFor(state_)) {
            // The state's own replacement is final; clip overrides are not applied on top of it.
            return s->replacement.get();
        }
        // Despite having no override of its own, the state may still play a replaced clip, because
        // this call applies the clip overrides.
        return owner_->BaseClipOfState(state_);
    }
    return nullptr;
}

void AnimatorOverrideController::OverrideRecord::Read(AssetReader& in) {
    in.Field("original", original);
    in.Field("override", replacement);
}

AnimatorOverrideController::AnimatorOverrideController(RuntimeAnimatorController* controller)
    : base_(controller) {}

void AnimatorOverrideController::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
    base_ = controller;
    std::vector<AnimationClip*> clips =
        controller != nullptr ? controller->animationClips() : std::vector<AnimationClip*>{};
    // Clip overrides survive only if the new base also plays the original, and a null controller
    // drops them all. Switching to another base and back therefore loses some. State overrides are
    // kept, since they are tied to names and not to clips.
    std::erase_if(clips_, [&](const ClipOverride& o) {
        return std::find(clips.begin(), clips.end(), o.original.get()) == clips.end();
    });
}

AnimatorOverrideController::ClipSlot AnimatorOverrideController::operator[](AnimationClip* originalClip) {
    // The clip is not checked against the base here. Passing null gives an empty slot, which
    // ignores assignments and reads as null.
    return ClipSlot(this, originalClip, {});
}

AnimatorOverrideController::ClipSlot AnimatorOverrideController::operator[](std::string_view name) {
    if (RuntimeAnimatorController* base = base_.get()) {
        // Clips are searched before states, so a name shared by both refers to the clip, and among
        // clips of the same name to the first.
        for (AnimationClip* c : base->animationClips()) {
            if (c->name() == name) {
                return ClipSlot(this, c, {});
            }
        }
    }
    if (HasState(name)) {
        return ClipSlot(this, nullptr, std::string(name));
    }
    Log::Warningf("override controller '{}': its base has no clip or state called '{}'", this->name(), name);
    return ClipSlot(this, nullptr, {});
}

void AnimatorOverrideController::SetClipOverride(AnimationClip* original, AnimationClip* replacement) {
    SetOverride(
        clips_, [&](const ClipOverride& o) { return o.original.get() == original; }, replacement,
        [&] {
            return ClipOverride{Ref<AnimationClip>(original), Ref<AnimationClip>(replacement)};
        });
}

void AnimatorOverrideController::SetStateOverride(const std::string& state, AnimationClip* replacement) {
    SetOverride(
        states_, [&](const StateOverride& o) { return o.state == state; }, replacement,
        [&] {
            return StateOverride{state, Ref<AnimationClip>(replacement)};
        });
}

AnimationClip* AnimatorOverrideController::ClipOverrideFor(const AnimationClip* original) const {
    for (const ClipOverride& o : clips_) {
        // Null matches no entry, so callers can pass the clip of a state that has none and get
        // null back.
        if (o.original.get() == original && original != nullptr) {
            return o.replacement.get();
        }
    }
    return nullptr;
}

const AnimatorOverrideController::StateOverride*
AnimatorOverrideController::StateOverrideFor(std::string_view state) const {
    for (const StateOverride& o : states_) {
        if (o.state == state) {
            return &o;
        }
    }
    return nullptr;
}

bool AnimatorOverrideController::HasState(std::string_view state) const {
    for (const auto& layer : layers()) {
        if (layer.FindState(state) >= 0) {
            return true;
        }
    }
    return false;
}

AnimationClip* AnimatorOverrideController::BaseClipOfState(std::string_view state) const {
    RuntimeAnimatorController* base = base_.get();
    if (base == nullptr) {
        return nullptr;
    }
    const auto& ls = base->layers();
    // The first layer that has the state decides the answer when several layers use the same name.
    for (std::size_t l = 0; l < ls.size(); ++l) {
        int s = ls[l].FindState(state);
        if (s >= 0) {
            // Asks the base for the clip instead of reading the state's own field, so the override
            // is looked up by the clip the base would play.
            AnimationClip* original = base->StateClip(static_cast<int>(l), s);
            AnimationClip* replacement = ClipOverrideFor(original);
            return replacement != nullptr ? replacement : original;
        }
    }
    return nullptr;
}

int AnimatorOverrideController::overridesCount() const {
    RuntimeAnimatorController* base = base_.get();
    // Counts the clips that can be replaced, not those that are: a base with five clips and two
    // overrides gives 5. This matches the number of pairs from GetOverrides.
    return base != nullptr ? static_cast<int>(base->animationClips().size()) : 0;
}

void AnimatorOverrideController::GetOverrides(
    std::vector<std::pair<AnimationClip*, AnimationClip*>>& overrides) const {
    overrides.clear();
    if (RuntimeAnimatorController* base = base_.get()) {
        for (AnimationClip* c : base->animationClips()) {
            // The second clip is null where no override is set, so each clip of the base appears.
            // State overrides are not part of this list.
            overrides.emplace_back(c, ClipOverrideFor(c));
        }
    }
}

void AnimatorOverrideController::ApplyOverrides(
    const std::vector<std::pair<AnimationClip*, AnimationClip*>>& overrides) {
    std::vector<AnimationClip*> clips;
    if (RuntimeAnimatorController* base = base_.get()) {
        clips = base->animationClips();
    }
    for (const auto& [original, replacement] : overrides) {
        // A pair with an original the base does not play is logged and skipped, and the rest still
        // apply.
        if (original == nullptr || std::find(clips.begin(), clips.end(), original) == clips.end()) {
            Log::Warningf("override controller '{}': its base does not play clip '{}'", name(),
                          original != nullptr ? original->name() : std::string("(none)"));
            continue;
        }
        // A null replacement removes the override, so the pairs from GetOverrides can be edited
        // and passed back. Clips not mentioned keep the override they have.
        SetClipOverride(original, replacement);
    }
}

const std::vector<AnimatorControllerParameter>& AnimatorOverrideController::parameters() const {
    RuntimeAnimatorController* base = base_.get();
    return base != nullptr ? base->parameters() : kNoParameters;
}

const std::deque<AnimatorControllerLayer>& AnimatorOverrideController::layers() const {
    RuntimeAnimatorController* base = base_.get();
    return base != nullptr ? base->layers() : kNoLayers;
}

AnimationClip* AnimatorOverrideController::StateClip(int layer, int state) const {
    RuntimeAnimatorController* base = base_.get();
    if (base == nullptr) {
        return nullptr;
    }
    const auto& ls = base->layers();
    // The indexes are checked because the state's name is read here; with a bad index the question
    // simply passes on to the base.
    if (layer >= 0 && layer < static_cast<int>(ls.size())) {
        const auto& states = ls[static_cast<std::size_t>(layer)].states;
        if (state >= 0 && state < static_cast<int>(states.size())) {
            if (const StateOverride* o = StateOverrideFor(states[static_cast<std::size_t>(state)].name)) {
                // If a clip Walk is replaced by Limp and the state Sneak, which also plays Walk,
                // is overridden with Creep, then Sneak plays Creep and the other Walk states play
                // Limp. The name alone is compared, so states called the same in several layers
                // share the override.
                return o->replacement.get();
            }
        }
    }
    AnimationClip* original = base->StateClip(layer, state);
    AnimationClip* replacement = ClipOverrideFor(original);
    return replacement != nullptr ? replacement : original;
}

void AnimatorOverrideController::Read(AssetReader& in) {
    Ref<RuntimeAnimatorController> base;
    in.Field("controller", base);
    // Has to come before the records, whose names are checked against this base.
    SetRuntimeAnimatorController(base.get());
    std::vector<OverrideRecord> records;
    in.Field("overrides", records);
    for (const OverrideRecord& r : records) {
        AnimationClip* replacement = nullptr;
        // An empty replacement stays null, which clears the override. A name that fails to load is
        // reported and its record skipped, so that a bad reference does not clear one by accident.
        if (!r.replacement.empty()) {
            replacement = detail::LoadReferencedAsset<AnimationClip>(r.replacement);
            if (replacement == nullptr) {
                in.Error("overrides", "no clip '" + r.replacement + "'");
                continue;
            }
        }
        bool known = false;
        if (RuntimeAnimatorController* b = base_.get()) {
            for (AnimationClip* c : b->animationClips()) {
                if (c->name() == r.original) {
                    known = true;
                }
            }
        }
        // Checked before indexing, so an unknown name is reported as an error of the asset and
        // never gets as far as the warning in operator[].
        if (!known && !HasState(r.original)) {
            in.Error("overrides", "the base has no clip or state '" + r.original + "'");
            continue;
        }
        (*this)[r.original] = replacement;
    }
}

} // namespace engine
