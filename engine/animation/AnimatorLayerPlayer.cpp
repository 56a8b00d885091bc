/*
 * Plays one layer's state machine and reports the clips, weights and pose that result. A play or
 * cross-fade request is only stored; the next update applies it, moves the clip times on, and then
 * either continues the running fade or looks for a transition to take. Requests and transitions
 * share the code that starts a state, so offsets and durations mean the same in both. States are
 * held as indexes and looked up in the controller on each use; an index that finds nothing leaves
 * the layer with nothing to play. Reset puts the layer into its default state.
 */
#include "engine/animation/AnimatorLayerPlayer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {
// Shortest clip length the timing works with, so a zero-length clip cannot divide by zero.
constexpr float kMinClipLength = 1e-4f;
// How long a state without a clip lasts.
constexpr float kEmptyStateLength = 1.0f;

bool IsNegativeInfinity(float f) {
    return std::isinf(f) && f < 0.0f;
}
} // namespace

const AnimatorState* AnimatorLayerPlayer::StateAt(const RuntimeAnimatorController& controller,
                                                  int state) const {
    const auto& layers = controller.layers();
    if (layer_ < 0 || layer_ >= static_cast<int>(layers.size())) {
        return nullptr;
    }
    const auto& states = layers[static_cast<std::size_t>(layer_)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) {
        return nullptr;
    }
    return &states[static_cast<std::size_t>(state)];
}

AnimationClip* AnimatorLayerPlayer::ClipAt(const RuntimeAnimatorController& controller, int state) const {
    return controller.StateClip(layer_, state);
}

float AnimatorLayerPlayer::ClipLength(const RuntimeAnimatorController& controller, int state) const {
    AnimationClip* clip = ClipAt(controller, state);
    // A state without a clip lasts one second, so its normalized time equals its time in seconds
    // and exit times still work for it.
    return clip != nullptr ? std::max(clip->length(), kMinClipLength) : kEmptyStateLength;
}

bool AnimatorLayerPlayer::Loops(const RuntimeAnimatorController& controller, int state) const {
    AnimationClip* clip = ClipAt(controller, state);
    return clip != nullptr && clip->isLooping();
}

float AnimatorLayerPlayer::Normalized(const RuntimeAnimatorController& controller, const Playback& p) const {
    // Not wrapped: 2.5 seconds into a looping 2-second clip gives 1.25, the whole part counting
    // finished loops. Ready depends on this.
    return StateAt(controller, p.state) != nullptr ? p.time / ClipLength(controller, p.state) : 0.0f;
}

AnimatorStateInfo AnimatorLayerPlayer::Info(const RuntimeAnimatorController& controller,
                                            const Playback& p) const {
    const AnimatorState* state = StateAt(controller, p.state);
    if (state == nullptr) {
        return {};
    }
    const std::string& layerName = controller.layers()[static_cast<std::size_t>(layer_)].name;
    AnimatorStateInfo info;
    info.shortNameHash = Animator::StringToHash(state->name);
    info.fullPathHash = Animator::StringToHash(layerName + "." + state->name);
    info.normalizedTime = Normalized(controller, p);
    float len = ClipLength(controller, p.state);
    // The length as played: a 2-second clip at speed 2 takes 1 second. The absolute value keeps it
    // positive for states that run backwards, and speed 0 falls back to the clip's own length
    // instead of dividing by zero.
    info.length = state->speed != 0.0f ? len / std::fabs(state->speed) : len;
    info.speed = state->speed;
    info.loop = Loops(controller, p.state);
    return info;
}

float AnimatorLayerPlayer::TransitionWeight() const {
    return duration_ > 0.0f ? Mathf::Clamp01(elapsed_ / duration_) : 1.0f;
}

void AnimatorLayerPlayer::Reset(const RuntimeAnimatorController& controller) {
    const auto& layers = controller.layers();
    current_ = {};
    next_ = {};
    // The fade's duration and elapsed time can stay as they are, because they are read only while
    // this flag is set.
    inTransition_ = false;
    pending_ = {};
    weight_ = 1.0f;
    if (layer_ >= 0 && layer_ < static_cast<int>(layers.size())) {
        const AnimatorControllerLayer& layer = layers[static_cast<std::size_t>(layer_)];
        current_.state = layer.defaultStateIndex();
        weight_ = layer_ == 0 ? 1.0f : layer.defaultWeight;
    }
}

void AnimatorLayerPlayer::RequestPlay(int state, float normalizedTime) {
    // There is one pending slot, so of several requests made between two updates only the last
    // counts.
    pending_ = {Request::Kind::Play, state, 0.0f, true, normalizedTime, false};
}

void AnimatorLayerPlayer::RequestCrossFade(int state, float duration, bool fixedDuration, float offset,
                                           bool fixedOffset) {
    pending_ = {Request::Kind::CrossFade, state, duration, fixedDuration, offset, fixedOffset};
}

void AnimatorLayerPlayer::Apply(const RuntimeAnimatorController& controller, const Request& request) {
    // A request for a state that does not exist is dropped, and what is playing goes on unchanged.
    if (StateAt(controller, request.state) == nullptr) {
        return;
    }
    const int state = request.state;
    float offset = request.offset;
    if (request.kind == Request::Kind::Play) {
        if (IsNegativeInfinity(offset)) {
            // If the state is the one being faded to, it becomes the current one with its time
            // kept, so only the fade is cut short.
            if (inTransition_ && next_.state == state) {
                current_ = next_;
            }
            if (current_.state == state) {
                inTransition_ = false;
                return;
            }
            offset = 0.0f;
        }
        current_ = {state, offset * ClipLength(controller, state), {}};
        // Advancing by zero moves nothing but clamps the start: offset 1.5 on a non-looping
        // 2-second clip gives 3 seconds, brought back to 2.
        Advance(controller, current_, 0.0f);
        inTransition_ = false;
        return;
    }
    if (IsNegativeInfinity(offset) && inTransition_ && next_.state == state) {
        return; // already fading to it
    }
    if (inTransition_) {
        // A cross-fade interrupting another starts from whichever state dominates the blend now.
        current_ = TransitionWeight() >= 0.5f ? next_ : current_;
        // From here the fade is over and only current_ counts. In a 0.4-second fade interrupted
        // after 0.1 seconds the weight is 0.25, so the outgoing state stays; after 0.3 seconds it
        // is 0.75 and the incoming one takes over. The other state leaves the blend at once.
        inTransition_ = false;
    }
    if (IsNegativeInfinity(offset)) {
        if (current_.state == state) {
            return;
        }
        offset = 0.0f;
    }
    Playback target{state, request.fixedOffset ? offset : offset * ClipLength(controller, state), {}};
    Advance(controller, target, 0.0f);
    float seconds = request.duration;
    if (!request.fixedDuration) {
        // The fraction is of the length as played and of the state chosen above: 0.25 of a
        // 2-second clip at speed 2 fades for 0.25 seconds.
        seconds *= Info(controller, current_).length;
    }
    // With nothing to fade from or no time to fade in, the switch is immediate. Writing the test
    // as a negated comparison also sends a NaN duration this way.
    if (StateAt(controller, current_.state) == nullptr || !(seconds > 0.0f)) {
        current_ = target;
        return;
    }
    next_ = target;
    duration_ = seconds;
    elapsed_ = 0.0f;
    inTransition_ = true;
}

void AnimatorLayerPlayer::Advance(const RuntimeAnimatorController& controller, Playback& p,
                                  float deltaTime) const {
    const AnimatorState* state = StateAt(controller, p.state);
    if (state == nullptr) {
        return;
    }
    // A looping state's time grows without limit, or falls below zero at negative speed, and is
    // wrapped only when AddPose samples the clip. Other states stop at either end.
    p.time += deltaTime * state->speed;
    if (!Loops(controller, p.state)) {
        p.time = Mathf::Clamp(p.time, 0.0f, ClipLength(controller, p.state));
    }
}

void AnimatorLayerPlayer::Update(const RuntimeAnimatorController& controller, AnimatorParameters& parameters,
                                 float deltaTime) {
    if (pending_.kind != Request::Kind::None) {
        // Taken out of the slot first, so a request is tried once even if its state is unknown.
        // The state it starts is then advanced by deltaTime in this same update.
        Request request = pending_;
        pending_ = {};
        Apply(controller, request);
    }
    if (StateAt(controller, current_.state) == nullptr) {
        return;
    }
    // Must be read before Advance, since an exit point is detected by comparing the times before
    // and after the step.
    float previous = Normalized(controller, current_);
    Advance(controller, current_, deltaTime);
    if (inTransition_) {
        Advance(controller, next_, deltaTime);
        // Counts update time, not the states' own speeds, and moves the fade forward even when
        // deltaTime is negative.
        elapsed_ += std::fabs(deltaTime);
        if (elapsed_ >= duration_) {
            current_ = next_;
            next_ = {};
            inTransition_ = false;
        }
        // No transition is tried during a fade or in the update that ends it; only a request can
        // interrupt one.
        return;
    }
    TakeTransition(controller, parameters, previous);
}

bool AnimatorLayerPlayer::Ready(const RuntimeAnimatorController& controller,
                                const AnimatorParameters& parameters,
                                const AnimatorStateTransition& transition, float previous) const {
    // With neither a condition nor an exit time nothing would ever hold the transition back, so it
    // is never taken.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        return false;
    }
    for (const auto& c : transition.conditions) {
        if (!parameters.Holds(c)) {
            return false;
        }
    }
    if (!transition.hasExitTime) {
        return true;
    }
    float now = Normalized(controller, current_);
    float exit = transition.exitTime;
    if (Loops(controller, current_.state) && exit < 1.0f) {
        // In every loop, in the update that passes the exit point.
        float passed = std::floor(now - exit);
        // With exit 0.75, going from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0, so
        // the point was passed. Going on to 1.9 gives 1 against 1, so it does not fire again in
        // that loop. Times before the first exit point give a negative floor and are refused.
        return passed >= 0.0f && passed > std::floor(previous - exit);
    }
    // For a loop, an exit time of 1.5 holds from halfway through the second round on. A
    // non-looping state stops at 1, so an exit time of exactly 1 is reached at its end.
    return now >= exit;
}

void AnimatorLayerPlayer::TakeTransition(const RuntimeAnimatorController& controller,
                                         AnimatorParameters& parameters, float previous) {
    const AnimatorControllerLayer& layer = controller.layers()[static_cast<std::size_t>(layer_)];
    auto take = [&](const AnimatorStateTransition& t, bool fromAnyState) {
        int destination = layer.FindState(t.destination);
        // Only any-state transitions are kept from restarting the current state; a state's own
        // transition may lead back to itself.
        if (destination < 0 || (fromAnyState && destination == current_.state && !t.canTransitionToSelf)) {
            return false;
        }
        if (!Ready(controller, parameters, t, previous)) {
            return false;
        }
        // Reached only once the transition is certain to be taken, so one held back by its exit
        // time or a missing destination does not use up triggers.
        parameters.ConsumeTriggers(t);
        // Applied directly rather than left pending, so the fade begins in this update with
        // nothing elapsed and first advances in the next one.
        Apply(controller,
              {Request::Kind::CrossFade, destination, t.duration, t.hasFixedDuration, t.offset, false});
        return true;
    };
    for (const auto& t : layer.anyStateTransitions) {
        if (take(t, true)) {
            return;
        }
    }
    // Not null here: Update has checked the current state, and a refused transition changes
    // nothing.
    const AnimatorState* state = StateAt(controller, current_.state);
    for (const auto& t : state->transitions) {
        if (take(t, false)) {
            return;
        }
    }
}

AnimatorStateInfo AnimatorLayerPlayer::currentInfo(const RuntimeAnimatorController& controller) const {
    return Info(controller, current_);
}

AnimatorStateInfo AnimatorLayerPlayer::nextInfo(const RuntimeAnimatorController& controller) const {
    // The flag decides, not the index in next_, because an interrupted fade can leave its old
    // state there.
    return inTransition_ ? Info(controller, next_) : AnimatorStateInfo{};
}

void AnimatorLayerPlayer::AppendCurrentClips(const RuntimeAnimatorController& controller,
                                             std::vector<AnimatorClipInfo>& out) const {
    float w = inTransition_ ? TransitionWeight() : 0.0f;
    if (AnimationClip* clip =
            StateAt(controller, current_.state) ? ClipAt(controller, current_.state) : nullptr) {
        // A state without a clip adds no entry, so its share is then absent from the listed
        // weights. Entries are appended and whatever the list held stays.
        out.push_back({clip, 1.0f - w});
    }
    if (inTransition_) {
        AppendNextClips(controller, out);
    }
}

void AnimatorLayerPlayer::AppendNextClips(const RuntimeAnimatorController& controller,
                                          std::vector<AnimatorClipInfo>& out) const {
    if (!inTransition_) {
        return;
    }
    if (AnimationClip* clip = StateAt(controller, next_.state) ? ClipAt(controller, next_.state) : nullptr) {
        out.push_back({clip, TransitionWeight()});
    }
}

void AnimatorLayerPlayer::AddPose(const RuntimeAnimatorController& controller, AnimationPose& pose,
                                  float weight) const {
    float w = inTransition_ ? TransitionWeight() : 0.0f;
    auto add = [&](const Playback& p, float share) {
        AnimationClip* clip = StateAt(controller, p.state) ? ClipAt(controller, p.state) : nullptr;
        if (clip != nullptr && !clip->curves().empty()) {
            // Wraps the raw time into the clip just for sampling. A fade at 0.25 on a layer of
            // weight 0.5 adds the outgoing clip at 0.375 and the incoming one at 0.125.
            pose.Add(*clip, clip->WrapTime(p.time, clip->wrapMode()), share * weight, &p.segments);
        }
    };
    add(current_, 1.0f - w);
    if (inTransition_) {
        add(next_, w);
    }
}

} // namespace engine
