/*
 * Keeps one state per named clip, moves the states' times and weights forward, and blends those
 * that play into one pose on the object's transforms. Calls such as Play, CrossFade and PlayQueued
 * just set flags, weights and fade rates; the pose changes later, in Advance or Sample. A state
 * plays when it is enabled and not waiting, a test repeated throughout. PlayQueued works on copies
 * held beside the named states, and queue_ holds raw pointers to the copies that wait. Removed
 * states are set aside rather than destroyed, so the source_ pointers of copies stay valid.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::OnEnable() {
    AnimationSystem::Join(this);
}

void Animation::OnDisable() {
    AnimationSystem::Leave(this);
}

// With no default clip this does nothing, whereas Play() would log a warning.
void Animation::Start() {
    if (playAutomatically_ && clip_) {
        Play();
    }
}

void Animation::SetClip(AnimationClip* clip) {
    clip_ = clip;
    if (clip == nullptr) {
        return;
    }
    // A state that holds the clip under another name is enough, so no second one is added. If the
    // clip's own name is taken by a state with another clip, AddClip swaps that state's clip.
    for (const auto& s : states_) {
        if (s->clip() == clip) {
            return;
        }
    }
    AddClip(clip, clip->name());
}

// Overwrites modes set on single named states too. Queued copies keep theirs until PlayQueued next
// fills them from their source.
void Animation::SetWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    for (const auto& s : states_) {
        s->wrapMode_ = mode;
    }
}

bool Animation::isPlaying() const {
    auto playing = [](const auto& s) { return s->enabled_ && !s->waiting_; };
    return std::any_of(states_.begin(), states_.end(), playing) ||
           std::any_of(copies_.begin(), copies_.end(), playing);
}

void Animation::AddClip(AnimationClip* clip, std::string newName) {
    if (clip == nullptr) {
        warnings_.Warning("add:" + newName,
                          fmt::format("Animation on '{}': no clip to add as '{}'", name(), newName));
        return;
    }
    for (const auto& s : states_) {
        if (s->name_ == newName) {
            // Time, weight and flags stay, so a state that is playing carries on in the new clip
            // from the same time.
            s->clip_ = clip;
            return;
        }
    }
    auto state = std::make_unique<AnimationState>(std::move(newName), clip);
    if (state->wrapMode_ == WrapMode::Default) {
        state->wrapMode_ = wrapMode_;
    }
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name_ == name; });
    if (it == states_.end()) {
        return;
    }
    // Must come before the move: StopState needs the state, and afterwards the slot holds an empty
    // pointer.
    StopState(**it);
    retired_.push_back(std::move(*it));
    states_.erase(it);
}

void Animation::RemoveClip(const AnimationClip* clip) {
    // Runs from the back so that an erase shifts just the entries already checked. With matches at
    // 1 and 2, erasing 2 leaves 1 where it was.
    for (std::size_t i = states_.size(); i-- > 0;) {
        if (states_[i]->clip() == clip) {
            StopState(*states_[i]);
            retired_.push_back(std::move(states_[i]));
            states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    AnimationState* s = Find(name);
    return s != nullptr ? s->clip() : nullptr;
}

int Animation::GetClipCount() const {
    return static_cast<int>(states_.size());
}

AnimationState* Animation::operator[](std::string_view name) const {
    return Find(name);
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    out.reserve(states_.size());
    for (const auto& s : states_) {
        out.push_back(s.get());
    }
    return out;
}

// Named states win over copies of the same name. Copies of one state share a name, so two queued
// copies of "Walk" both answer to "Walk - Queued Clone" and the first made is returned.
AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name_ == name) {
            return s.get();
        }
    }
    for (const auto& s : copies_) {
        if (s->name_ == name) {
            return s.get();
        }
    }
    return nullptr;
}

AnimationState* Animation::FindOrWarn(std::string_view name) {
    AnimationState* s = Find(name);
    if (s == nullptr) {
        warnings_.Warning(std::string(name),
                          fmt::format("Animation on '{}': there is no state '{}'", this->name(), name));
    }
    return s;
}

// The state's own mode comes first, then the component's, then Once, so the result is never
// Default.
WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    if (state.wrapMode_ != WrapMode::Default) {
        return state.wrapMode_;
    }
    return wrapMode_ != WrapMode::Default ? wrapMode_ : WrapMode::Once;
}

// Puts the state back to time 0 and weight 0, so a later Play starts at the beginning and a later
// CrossFade rises from nothing. A waiting copy must also leave queue_, or Advance would still
// start it.
void Animation::StopState(AnimationState& state) {
    if (state.waiting_) {
        queue_.erase(std::remove(queue_.begin(), queue_.end(), &state), queue_.end());
    }
    state.enabled_ = false;
    state.waiting_ = false;
    state.time_ = 0.0f;
    state.weight_ = 0.0f;
    state.fading_ = false;
    state.stopWhenFaded_ = false;
}

void Animation::StopOthers(const AnimationState& keep, bool sameLayerOnly, float fadeLength) {
    auto stop = [&](AnimationState& s) {
        // Waiting copies are passed over, so starting another state does not empty the queue.
        if (&s == &keep || !s.enabled_ || s.waiting_ || (sameLayerOnly && s.layer_ != keep.layer_)) {
            return;
        }
        if (fadeLength > 0.0f && s.weight_ > 0.0f) {
            s.fading_ = true;
            s.fadeTarget_ = 0.0f;
            // Dividing by the same length makes all fading states reach 0 together, whatever their
            // weights: 0.6 over 0.3 seconds falls by 2 per second.
            s.fadeRate_ = s.weight_ / fadeLength;
            s.stopWhenFaded_ = true;
        } else {
            StopState(s);
        }
    };
    for (const auto& s : states_) {
        stop(*s);
    }
    for (const auto& s : copies_) {
        stop(*s);
    }
}

bool Animation::Play(PlayMode mode) {
    AnimationClip* c = clip_.get();
    if (c == nullptr) {
        warnings_.Warning("<default>", fmt::format("Animation on '{}' has no default clip to play", name()));
        return false;
    }
    for (const auto& s : states_) {
        if (s->clip() == c) {
            return Play(s->name_, mode);
        }
    }
    // Reached when the default clip's state was removed by RemoveClip, which leaves clip_ as it
    // is.
    AddClip(c, c->name());
    return Play(c->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = FindOrWarn(name);
    if (s == nullptr) {
        return false;
    }
    StopOthers(*s, mode == PlayMode::StopSameLayer, 0.0f);
    // time_ is left alone: a state already playing is not restarted, and one that was stopped
    // begins at the 0 StopState gave it.
    s->enabled_ = true;
    s->weight_ = 1.0f;
    // A fade-out still under way would otherwise pull the weight down again and stop the state.
    s->fading_ = false;
    s->stopWhenFaded_ = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    if (fadeLength <= 0.0f) {
        Play(name, mode);
        return;
    }
    AnimationState* s = FindOrWarn(name);
    if (s == nullptr) {
        return;
    }
    StopOthers(*s, mode == PlayMode::StopSameLayer, fadeLength);
    s->enabled_ = true;
    s->stopWhenFaded_ = false;
    // The fade starts from the present weight, so a state caught while fading out turns round
    // without a jump. From 0.25 over 0.3 seconds the rate is 0.75 / 0.3 = 2.5 per second; at full
    // weight there is no fade.
    s->fading_ = s->weight_ < 1.0f;
    s->fadeTarget_ = 1.0f;
    s->fadeRate_ = (1.0f - s->weight_) / fadeLength;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    AnimationState* found = FindOrWarn(name);
    if (found == nullptr) {
        return nullptr;
    }
    // Queueing a copy by its name goes back to the original, so copies are never made of copies.
    AnimationState* source = found->source_ != nullptr ? found->source_ : found;
    AnimationState* copy = nullptr;
    // An idle copy is used again, so a pointer returned by an earlier call may come to stand for
    // this request.
    for (const auto& c : copies_) {
        if (c->source_ == source && !c->enabled_ && !c->waiting_) {
            copy = c.get();
            break;
        }
    }
    if (copy == nullptr) {
        copies_.push_back(
            std::make_unique<AnimationState>(source->name_ + " - Queued Clone", source->clip()));
        copy = copies_.back().get();
        copy->source_ = source;
    }
    // The settings are taken now; later changes to the source's speed, layer or clip do not reach
    // this copy.
    copy->clip_ = source->clip_;
    copy->speed_ = source->speed_;
    copy->wrapMode_ = source->wrapMode_;
    copy->layer_ = source->layer_;
    copy->time_ = 0.0f;
    copy->weight_ = 0.0f;
    copy->fading_ = false;
    copy->stopWhenFaded_ = false;
    copy->stopOthersInLayer_ = mode == PlayMode::StopSameLayer;
    if (queue == QueueMode::PlayNow) {
        StartQueued(*copy);
    } else {
        copy->waiting_ = true;
        queue_.push_back(copy);
    }
    return copy;
}

// Leaves queue_ alone, so a caller must take a waiting copy off it first, as Advance does. The
// source is stopped too, since the copy shares its layer.
void Animation::StartQueued(AnimationState& state) {
    state.waiting_ = false;
    StopOthers(state, state.stopOthersInLayer_, 0.0f);
    state.enabled_ = true;
    state.weight_ = 1.0f;
    state.time_ = 0.0f;
}

// States that are fading out still count as playing, and so does a looping one, which holds the
// copy back until something stops it.
bool Animation::OthersPlaying(const AnimationState& state) const {
    auto other = [&](const auto& s) {
        return s.get() != &state && s->enabled_ && !s->waiting_ &&
               (!state.stopOthersInLayer_ || s->layer_ == state.layer_);
    };
    return std::any_of(states_.begin(), states_.end(), other) ||
           std::any_of(copies_.begin(), copies_.end(), other);
}

void Animation::Stop() {
    for (const auto& s : states_) {
        StopState(*s);
    }
    for (const auto& s : copies_) {
        StopState(*s);
    }
    queue_.clear();
}

void Animation::Stop(std::string_view name) {
    AnimationState* s = FindOrWarn(name);
    if (s == nullptr) {
        return;
    }
    StopState(*s);
    // Covers waiting and playing copies alike. If `name` is itself a copy, no other has it as
    // source and it stops alone.
    for (const auto& c : copies_) {
        if (c->source_ == s) {
            StopState(*c);
        }
    }
}

void Animation::Rewind() {
    for (const auto& s : states_) {
        s->time_ = 0.0f;
    }
    for (const auto& s : copies_) {
        s->time_ = 0.0f;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = FindOrWarn(name)) {
        s->time_ = 0.0f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = Find(name);
    if (s == nullptr) {
        return false;
    }
    if (s->enabled_ && !s->waiting_) {
        return true;
    }
    return std::any_of(copies_.begin(), copies_.end(),
                       [&](const auto& c) { return c->source_ == s && c->enabled_ && !c->waiting_; });
}

// The state's time runs on past the clip's end and is wrapped here: at time 5 a Loop clip of
// length 2 is read at 1. `time` is a parameter so that Advance can pass a clamped end time.
void Animation::AddToPose(AnimationPose& pose, const AnimationState& state, float time) const {
    AnimationClip* c = state.clip();
    if (c != nullptr && !c->curves().empty()) {
        pose.Add(*c, c->WrapTime(time, EffectiveWrap(state)), state.weight_, &state.segments_);
    }
}

// Weights are relative, as the pose divides by their sum: values 10 at weight 1 and 40 at weight
// 0.5 give 30 / 1.5 = 20. When nothing plays, the object keeps its last pose.
void Animation::Sample() {
    AnimationPose pose;
    for (const auto& s : states_) {
        if (s->enabled_ && !s->waiting_) {
            AddToPose(pose, *s, s->time_);
        }
    }
    for (const auto& s : copies_) {
        if (s->enabled_ && !s->waiting_) {
            AddToPose(pose, *s, s->time_);
        }
    }
    if (!pose.empty()) {
        pose.Apply(*transform(), bindings_);
    }
}

void Animation::Advance(float deltaTime) {
    AnimationPose ended; // the last frame of states that stop this step
    auto step = [&](AnimationState& s) {
        if (!s.enabled_ || s.waiting_) {
            return;
        }
        s.time_ += deltaTime * s.speed_;
        if (s.fading_) {
            s.weight_ = Mathf::MoveTowards(s.weight_, s.fadeTarget_, s.fadeRate_ * deltaTime);
            // The exact comparison relies on MoveTowards landing on the target instead of stepping
            // past it.
            if (s.weight_ == s.fadeTarget_) {
                s.fading_ = false;
                if (s.stopWhenFaded_ && s.weight_ <= 0.0f) {
                    StopState(s);
                    return;
                }
            }
        }
        if (EffectiveWrap(s) == WrapMode::Once) {
            float len = s.length();
            // A state running backwards ends at 0, so it needs a start time above 0 or it ends on
            // its first step.
            bool atEnd = s.speed_ >= 0.0f ? s.time_ >= len : s.time_ <= 0.0f;
            if (atEnd) {
                // Must precede StopState, which zeroes the weight; the pose ignores weights of 0.
                // A clip of length 1.2 that has stepped to 1.22 is posed at 1.2.
                AddToPose(ended, s, Mathf::Clamp(s.time_, 0.0f, len));
                StopState(s);
            }
        }
    };
    for (const auto& s : states_) {
        step(*s);
    }
    for (const auto& s : copies_) {
        step(*s);
    }
    // After an erase the next copy slides into slot i, so i stays. A copy just started counts as
    // playing for those behind it, which makes copies on one layer start one after another.
    for (std::size_t i = 0; i < queue_.size();) {
        AnimationState* s = queue_[i];
        if (OthersPlaying(*s)) {
            ++i;
            continue;
        }
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        StartQueued(*s);
    }
    // Applied before Sample so that playing states overwrite the values they share, while values
    // nothing else drives rest on the ended clip's last frame.
    if (!ended.empty()) {
        ended.Apply(*transform(), bindings_);
    }
    Sample();
}

} // namespace engine
