#pragma once

#include "engine/assets/DataAsset.h"

#include <unordered_map>

namespace engine {

class AudioMixer;
class AudioMixerGroup;

// A stored state of a mixer: one level per group. Moving to it blends every group's level there
// over a given time. Once its mixer is loaded a snapshot is also an asset called
// "<mixer>/<snapshot>", so data files can name it.
class AudioMixerSnapshot : public DataAsset {
public:
    // Made by its mixer when the mixer is read.
    AudioMixerSnapshot() = default;

    // The mixer this snapshot belongs to.
    AudioMixer* audioMixer() const { return mixer_; }
    // Blends the mixer from its current levels to this snapshot's over `timeToReach` seconds of
    // the mixer's clock (game time unless the mixer runs on unscaled time); 0 switches at once.
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;

    AudioMixer* mixer_ = nullptr;
    std::unordered_map<const AudioMixerGroup*, float> volumes_;
};

} // namespace engine
