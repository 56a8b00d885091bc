#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetReader;
class GameObject;

// Data files name wrap modes ("Loop") as well as numbers (2).
template <>
struct EnumNames<WrapMode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Default", 0}, {"Once", 1}, {"Clamp", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}};
    }
};

// One animated value of a clip: a curve over clip time driving one component of a transform under the
// animated object. Models built from primitives are posed through these (a leg's swing, a bolt's slide).
struct AnimationClipCurve {
    // Path from the animated object to the moved child, as Transform::Find takes it ("" = the object).
    std::string path;
    // "localPosition.x", "localEulerAngles.y", "localScale.z" and the other axes of these three.
    std::string property;
    // The value over clip time in seconds.
    AnimationCurve curve;

    // Reads {"path", "property", "curve"} from a clip's file.
    void Read(AssetReader& in);
    // True when `property` names something a clip can drive.
    static bool IsKnownProperty(std::string_view property);
    // The value `property` drives: `kind` 0 localPosition, 1 localEulerAngles, 2 localScale, and `axis`
    // 0..2 for x..z; false for names no clip can drive.
    static bool ParseProperty(std::string_view property, int& kind, int& axis);
};

// The curves of a clip that drive one value of one child (its local position, Euler angles or scale),
// by axis: what a pose samples together.
struct AnimationClipChannel {
    const std::string* path = nullptr; // the first such curve's own path
    int kind = 0;                      // as AnimationClipCurve::ParseProperty names it
    int curve[3] = {-1, -1, -1};       // index in the clip's curves per axis; -1 for an axis not driven
};

// A named stretch of animation: what the players need to know of it is its name, length, frame rate and
// wrap mode. It carries no skeleton; optional curves pose simple models.
//
// File format (content/assets/**/<name>.json; every field optional):
//   { "length": 1.2, "frameRate": 30, "wrapMode": "Loop",
//     "curves": [ { "path": "Body/LegFL", "property": "localEulerAngles.x", "curve": [[0, -20], [0.6, 20],
//     [1.2, -20]] } ] }
class AnimationClip : public DataAsset {
public:
    // An empty clip (length 0, 30 frames per second, Default wrap mode).
    AnimationClip() = default;
    // A clip made in code.
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default,
                  float frameRate = 30.0f);

    // Length in seconds.
    float length() const { return length_; }
    void SetLength(float seconds);
    // Frames per second the clip was authored at.
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float framesPerSecond);
    // What happens at the end of the clip (Default: the player decides).
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    // True for Loop and PingPong clips (the animator repeats them).
    bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }

    // The clip's animated values.
    const std::vector<AnimationClipCurve>& curves() const { return curves_; }
    // The curves with keys grouped by the value they drive, in the order each value's first curve comes
    // in curves(). Worked out on first use after the curves change.
    const std::vector<AnimationClipChannel>& channels() const;
    // Adds or replaces the curve for (path, property); an unknown property is logged and ignored.
    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    // Removes every curve.
    void ClearCurves() {
        curves_.clear();
        channelsStale_ = true;
    }

    // A new clip with the same fields and curves: a distinct object, so lookups by clip tell it from this
    // one. The caller owns it.
    std::unique_ptr<AnimationClip> Copy() const;
    // Poses `root` and its children as the clip is at `time` seconds (wrapped by the clip's mode).
    void SampleAnimation(GameObject* root, float time) const;
    // `time` mapped onto the clip by `mode`: repeated for Loop, bouncing for PingPong, held at the ends
    // otherwise.
    float WrapTime(float time, WrapMode mode) const;

    void Read(AssetReader& in) override;

private:
    float length_ = 0.0f;
    float frameRate_ = 30.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<AnimationClipCurve> curves_;
    mutable std::vector<AnimationClipChannel> channels_;
    mutable bool channelsStale_ = true;
};

} // namespace engine
