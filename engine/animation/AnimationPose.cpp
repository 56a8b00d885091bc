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

// The kind (0..2) and axis (0..2) of a property name; false for names no clip can drive.
bool ParseProperty(std::string_view property, int& kind, int& axis) {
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

} // namespace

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

void AnimationPose::Add(const AnimationClip& clip, float clipTime, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    for (const AnimationClipCurve& c : clip.curves()) {
        int kind = 0;
        int axis = 0;
        if (!ParseProperty(c.property, kind, axis) || c.curve.length() == 0) {
            continue;
        }
        Target& t = TargetFor(c.path, static_cast<Kind>(kind));
        t.sum[axis] += c.curve.Evaluate(clipTime) * weight;
        t.weight[axis] += weight;
    }
}

void AnimationPose::Apply(Transform& root) const {
    AnimationBindings once;
    Apply(root, once);
}

void AnimationPose::Apply(Transform& root, AnimationBindings& bindings) const {
    for (const Target& t : targets_) {
        Transform* target = bindings.Resolve(root, *t.path);
        if (target == nullptr) {
            continue;
        }
        Vector3 v = t.kind == Kind::Position ? target->localPosition()
                    : t.kind == Kind::Euler  ? target->localEulerAngles()
                                             : target->localScale();
        float* axes[3] = {&v.x, &v.y, &v.z};
        for (int i = 0; i < 3; ++i) {
            if (t.weight[i] > 0.0f) {
                *axes[i] = t.sum[i] / t.weight[i];
            }
        }
        switch (t.kind) {
        case Kind::Position:
            target->SetLocalPosition(v);
            break;
        case Kind::Euler:
            target->SetLocalEulerAngles(v);
            break;
        case Kind::Scale:
            target->SetLocalScale(v);
            break;
        }
    }
}

} // namespace engine
