#include "engine/animation/AnimationPose.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace engine {
namespace {

struct PropertyName {
    std::string_view prefix;
    int kind; // matches AnimationPose::Kind
};
constexpr PropertyName kProperties[] = {{"localPosition.", 0}, {"localEulerAngles.", 1}, {"localScale.", 2}};

} // namespace

bool AnimationClipCurve::ParseProperty(std::string_view property, int& kind, int& axis) {
    for (const auto& p : kProperties) {
        if (property.size() == p.prefix.size() + 1 && property.substr(0, p.prefix.size()) == p.prefix) {
            char c = property.back();
            if (c >= 'x' && c <= 'z') {
                kind = p.kind;
                axis = c - 'x';
                return true;
            }
        }
    }
    return false;
}

bool AnimationClipCurve::IsKnownProperty(std::string_view property) {
    int kind = 0;
    int axis = 0;
    return ParseProperty(property, kind, axis);
}

AnimationPose::Target& AnimationPose::TargetFor(const std::string& path, Kind kind) {
    for (Target& t : targets_) {
        if (t.kind == kind && *t.path == path) {
            return t;
        }
    }
    targets_.push_back(Target{&path, kind});
    return targets_.back();
}

void AnimationPose::Add(const AnimationClip& clip, float clipTime, float weight, std::vector<int>* segments) {
    if (weight <= 0.0f) {
        return;
    }
    // A first clip makes every target afresh: a clip drives each value through one channel.
    bool fresh = targets_.empty();
    const std::vector<AnimationClipCurve>& curves = clip.curves();
    if (segments != nullptr && segments->size() != curves.size()) {
        segments->assign(curves.size(), 0);
    }
    const std::vector<AnimationClipChannel>& channels = clip.channels();
    if (fresh) {
        targets_.resize(channels.size());
    }
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const AnimationClipChannel& ch = channels[c];
        Kind kind = static_cast<Kind>(ch.kind);
        Target* t = nullptr;
        if (fresh) {
            t = &targets_[c];
            t->path = ch.path;
            t->kind = kind;
        } else if (c < targets_.size() && targets_[c].kind == kind &&
                   (targets_[c].path == ch.path || *targets_[c].path == *ch.path)) {
            t = &targets_[c]; // clips of one model mostly list their values in the same order
        } else {
            t = &TargetFor(*ch.path, kind);
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (ch.curve[axis] >= 0) {
                auto index = static_cast<std::size_t>(ch.curve[axis]);
                const AnimationCurve& curve = curves[index].curve;
                float value = segments != nullptr ? curve.Evaluate(clipTime, (*segments)[index])
                                                  : curve.Evaluate(clipTime);
                t->sum[axis] += value * weight;
                t->weight[axis] += weight;
            }
        }
    }
}

void AnimationPose::Apply(Transform& root) const {
    AnimationBindings once;
    Apply(root, once);
}

void AnimationPose::Apply(Transform& root, AnimationBindings& bindings) const {
    // Each bone is fetched two bones ahead of its turn.
    bindings.Rewind();
    bindings.PrefetchUpcoming(0);
    bindings.PrefetchUpcoming(1);
    for (const Target& t : targets_) {
        bindings.PrefetchUpcoming(2);
        Transform* target = bindings.Resolve(root, *t.path);
        if (target == nullptr) {
            continue;
        }
        // A value driven on every axis is not read back (for angles, a round trip through Euler angles).
        // Angles are read as last set where they can be: the decomposition may name another triple.
        bool whole = t.weight[0] > 0.0f && t.weight[1] > 0.0f && t.weight[2] > 0.0f;
        Vector3 v = whole                      ? Vector3::zero
                    : t.kind == Kind::Position ? target->localPosition()
                    : t.kind == Kind::Euler    ? target->localEulerAnglesAsSet()
                                               : target->localScale();
        float* axes[3] = {&v.x, &v.y, &v.z};
        for (int i = 0; i < 3; ++i) {
            if (t.weight[i] > 0.0f) {
                *axes[i] = t.sum[i] / t.weight[i];
            }
        }
        // A value that stays as it is bit for bit moves nothing: no version bump, no subtree marked.
        switch (t.kind) {
        case Kind::Position:
            if (Vector3::Identical(v, target->localPosition())) {
                target->SetHasChanged(true);
            } else {
                target->SetLocalPosition(v);
            }
            break;
        case Kind::Euler:
            target->SetLocalEulerAngles(v); // itself keeps an unchanged rotation as it is
            break;
        case Kind::Scale:
            if (Vector3::Identical(v, target->localScale())) {
                target->SetHasChanged(true);
            } else {
                target->SetLocalScale(v);
            }
            break;
        }
    }
}

} // namespace engine
