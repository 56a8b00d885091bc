#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which clock a mixer's snapshot transitions run on.
enum class AudioMixerUpdateMode {
    // Game time: transitions slow down with the time scale and stop while it is 0.
    Normal,
    // Real time: transitions run on while the game is paused.
    UnscaledTime,
};

template <>
struct EnumNames<AudioMixerUpdateMode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Normal", 0}, {"UnscaledTime", 1}};
    }
};

// A mixer: a tree of groups under a master, snapshots of their levels, and exposed parameters
// that set a group's level by name (all levels in dB). A data asset:
//   {"class": "AudioMixer",
//    "master": {"name": "Master", "volume": 0, "children": [
//        {"name": "Music"}, {"name": "Sfx", "children": [{"name": "SfxGame"}, {"name": "SfxUi"}]}]},
//    "exposedParameters": {"MusicVolume": "Music", "SfxVolume": "Sfx"},
//    "snapshots": [{"name": "Resume"}, {"name": "Pause", "volumes": {"SfxGame": -80}}],
//    "startSnapshot": "Resume", "updateMode": "Normal", "output": "OtherMixer/Sfx"}
// Groups are named by their name or their path ("Sfx/SfxUi", "Master/Sfx/SfxUi"). A snapshot
// gives the groups it does not name their own "volume" (0 dB by default). Without snapshots the
// mixer has one called "Snapshot". Groups and snapshots become assets "<mixer>/<name>".
class AudioMixer : public DataAsset {
public:
    // An empty mixer; Read gives it its groups and snapshots.
    AudioMixer();
    ~AudioMixer() override;

    // The group this mixer's master feeds (another mixer's), or none for the device.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    // The clock snapshot transitions run on.
    AudioMixerUpdateMode updateMode = AudioMixerUpdateMode::Normal;

    // Sets an exposed parameter (a group's level, limited to -80..20 dB); it holds over any
    // snapshot until cleared. False when the mixer exposes no parameter of that name.
    bool SetFloat(std::string_view name, float decibels);
    // The exposed parameter's current value in dB: its set value, or the level the snapshots give.
    bool GetFloat(std::string_view name, float& decibels) const;
    // Returns the parameter to the snapshots' control. False when there is no such parameter.
    bool ClearFloat(std::string_view name);

    // The snapshot called `name`, or nullptr.
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    // Groups whose path contains `subPath` ("Master" matches every group), in tree order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    // Blends towards the weighted mean (in dB) of the snapshots' levels over `timeToReach` seconds.
    // Snapshots of other mixers and negative weights are ignored; mismatched lists are refused.
    void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float timeToReach);

    // Reads the groups, parameters and snapshots (see above); mistakes are logged and skipped.
    void Read(AssetReader& in) override;

    // Internal: moves running transitions on by `deltaTime` seconds (called by the audio service).
    void Advance(float deltaTime);

private:
    struct Node;
    AudioMixerGroup* AddGroup(const Node& node, AudioMixerGroup* parent);
    AudioMixerSnapshot* AddSnapshot(std::string name);
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    void ReadParameters(AssetReader& in);
    void ReadSnapshots(AssetReader& in);
    void Publish(DataAsset* asset, std::unique_ptr<DataAsset> owned);

    std::vector<AudioMixerGroup*> groups_; // tree order, master first
    std::vector<AudioMixerSnapshot*> snapshots_;
    std::map<std::string, AudioMixerGroup*, std::less<>> parameters_;
    std::vector<std::unique_ptr<DataAsset>> owned_; // parts that could not be published as assets
    double transitionTime_ = 0.0;
    double transitionElapsed_ = 0.0;
    bool transitioning_ = false;
};

} // namespace engine
