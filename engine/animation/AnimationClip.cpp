/*
 * Holds a clip's timing and curves, turning away values that cannot be played, and maps running
 * time onto the clip. Curves arrive through SetCurve, also when read from a file, and channels()
 * groups them by driven value when next asked. Those groups point into curves_, so whatever
 * changes curves_ must mark them stale. SampleAnimation poses an object directly, with no player.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationPose.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationClipCurve::Read(AssetReader& in) {
    in.Field("path", path);
    in.Field("property", property);
    in.Field("curve", curve);
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode, float frameRate)
    : wrapMode_(wrapMode) {
    // The name goes first so that warnings from the next two calls can show it. A rejected
    // argument leaves the default: a length of -1 gives 0.
    SetName(std::move(name));
    SetLength(length);
    SetFrameRate(frameRate);
}

void AnimationClip::SetLength(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warningf("clip '{}': length {} is not a duration; it stays {}", name(), seconds, length_);
        return;
    }
    length_ = seconds;
}

void AnimationClip::SetFrameRate(float framesPerSecond) {
    if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0.0f) {
        Log::Warningf("clip '{}': frame rate {} is not positive; it stays {}", name(), framesPerSecond,
                      frameRate_);
        return;
    }
    frameRate_ = framesPerSecond;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    if (!AnimationClipCurve::IsKnownProperty(property)) {
        Log::Warningf("clip '{}': cannot animate '{}'", name(), property);
        return;
    }
    // Needed for a replacement too, since a curve may gain its first key or lose its last. Adding
    // one can move the path strings the channels point to.
    channelsStale_ = true;
    for (AnimationClipCurve& c : curves_) {
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
}

const std::vector<AnimationClipChannel>& AnimationClip::channels() const {
    if (!channelsStale_) {
        return channels_;
    }
    channels_.clear();
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        const AnimationClipCurve& c = curves_[i];
        int kind = 0;
        int axis = 0;
        // A curve without keys leaves its axis undriven, so the transform's own value stays there.
        if (!AnimationClipCurve::ParseProperty(c.property, kind, axis) || c.curve.length() == 0) {
            continue;
        }
        auto same = [&](const AnimationClipChannel& ch) { return ch.kind == kind && *ch.path == c.path; };
        auto it = std::find_if(channels_.begin(), channels_.end(), same);
        if (it == channels_.end()) {
            channels_.push_back(AnimationClipChannel{&c.path, kind});
            it = channels_.end() - 1;
        }
        // With "Body" localPosition.x at index 0 and localPosition.z at index 3, one channel
        // results, holding 0, -1, 3.
        it->curve[axis] = static_cast<int>(i);
    }
    channelsStale_ = false;
    return channels_;
}

std::unique_ptr<AnimationClip> AnimationClip::Copy() const {
    auto copy = std::make_unique<AnimationClip>(name(), length_, wrapMode_, frameRate_);
    // The channels are not copied, as they point to this clip's paths; the new clip builds its
    // own.
    copy->curves_ = curves_;
    copy->SetSourcePath(sourcePath());
    return copy;
}

// For length 2 and time 2.5, Loop gives 0.5, PingPong 1.5 and the other modes 2. A clip without
// length is read at 0.
float AnimationClip::WrapTime(float time, WrapMode mode) const {
    if (length_ <= 0.0f) {
        return 0.0f;
    }
    switch (mode) {
    case WrapMode::Loop:
        return Mathf::Repeat(time, length_);
    case WrapMode::PingPong:
        return Mathf::PingPong(time, length_);
    case WrapMode::Default:
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return Mathf::Clamp(time, 0.0f, length_);
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (root == nullptr || curves_.empty()) {
        return;
    }
    AnimationPose pose;
    pose.Add(*this, WrapTime(time, wrapMode_), 1.0f);
    pose.Apply(*root->transform());
}

void AnimationClip::Read(AssetReader& in) {
    float length = length_;
    float frameRate = frameRate_;
    in.Field("length", length);
    in.Field("frameRate", frameRate);
    SetLength(length);
    SetFrameRate(frameRate);
    in.Field("wrapMode", wrapMode_);
    std::vector<AnimationClipCurve> curves;
    in.Field("curves", curves);
    for (AnimationClipCurve& c : curves) {
        // Checked before SetCurve so that the error is reported against the file being read. When
        // a path and property occur twice, the later curve replaces the earlier.
        if (!AnimationClipCurve::IsKnownProperty(c.property)) {
            in.Error("curves", "cannot animate '" + c.property + "'");
            continue;
        }
        SetCurve(std::move(c.path), std::move(c.property), std::move(c.curve));
    }
}

} // namespace engine
