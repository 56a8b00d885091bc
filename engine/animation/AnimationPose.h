#pragma once

#include <string>
#include <vector>

namespace engine {

class AnimationBindings;
class AnimationClip;
class Transform;

// The blended pose of the clips a player is playing: each clip's curves are sampled with the clip's
// weight, and Apply writes the weighted average of every driven value to the transforms. Values no clip
// drives are left as they are. A pose lives for one update; the clips added must outlive it.
class AnimationPose {
public:
    // Adds `clip` as it is at `clipTime` (already wrapped), counted with `weight`. `segments`, when given,
    // holds a key segment per curve of the clip that its player keeps from one update to the next, so
    // that each curve finds the keys around `clipTime` without a search (sized here when it does not fit).
    void Add(const AnimationClip& clip, float clipTime, float weight, std::vector<int>* segments = nullptr);
    // True when no curve was added.
    bool empty() const { return targets_.empty(); }
    // Writes the blended values to `root` and the children the curves name (missing children are skipped).
    void Apply(Transform& root) const;
    // The same, finding the children through `bindings` (kept by the animated object across frames).
    void Apply(Transform& root, AnimationBindings& bindings) const;
    // Forgets everything added.
    void Clear() { targets_.clear(); }

private:
    enum class Kind { Position, Euler, Scale };
    struct Target {
        const std::string* path = nullptr; // the clip curve's own path: clips outlive the pose
        Kind kind = Kind::Position;
        float sum[3] = {0, 0, 0};
        float weight[3] = {0, 0, 0};
    };
    Target& TargetFor(const std::string& path, Kind kind);

    std::vector<Target> targets_;
};

} // namespace engine
