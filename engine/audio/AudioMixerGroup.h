#pragma once

#include "engine/assets/DataAsset.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// One channel strip of an audio mixer: sources routed to it are scaled by its level, then by
// every level above it up to the master (and on into the group the mixer itself feeds, if any).
// Its level comes from the mixer's snapshots unless an exposed parameter overrides it. Once its
// mixer is loaded a group is also an asset called "<mixer>/<group>", so data files can name it.
class AudioMixerGroup : public DataAsset {
public:
    // Made by its mixer when the mixer is read.
    AudioMixerGroup() = default;

    // The mixer this group belongs to.
    AudioMixer* audioMixer() const { return mixer_; }
    // The group this one feeds; nullptr for the master.
    AudioMixerGroup* parent() const { return parent_; }
    // The groups that feed this one, in the mixer's order.
    const std::vector<AudioMixerGroup*>& children() const { return children_; }
    // Names from the master down, joined by '/' ("Master/Sfx/Ui").
    const std::string& path() const { return path_; }

    // The group's current level in dB: an exposed parameter's value while one is set, else the
    // level the snapshots give it (blended while a transition runs).
    float volume() const { return override_ ? *override_ : level_; }
    // The current level as a linear gain.
    float gain() const;
    // Gain from this group to the device: its own gain times that of every group above it.
    float outputGain() const;

private:
    friend class AudioMixer;

    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
    std::vector<AudioMixerGroup*> children_;
    std::string path_;
    float baseVolume_ = 0.0f;       // the level snapshots that do not name the group give it
    float level_ = 0.0f;            // the snapshots' level now
    float transitionFrom_ = 0.0f;   // level when the running transition began
    float transitionTo_ = 0.0f;     // level the running transition ends at
    std::optional<float> override_; // set by an exposed parameter
};

} // namespace engine
