/*
 * Builds a tree of volume groups from JSON and moves their levels over time. Read adds the groups
 * first, because parameters and snapshots look them up by name, and registers the mixer with the
 * AudioSystem last. A snapshot holds a dB level for every group; a transition turns weighted
 * snapshots into one target per group, and Advance moves each level there. A value from SetFloat
 * is kept apart from that level, so transitions carry on beneath it. The lists here hold plain
 * pointers, while the asset registry or owned_ owns the parts.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// One group as the file describes it.
struct AudioMixer::Node {
    std::string name;
    float volume = 0.0f;
    std::vector<Node> children;

    void Read(AssetReader& in) {
        in.Field("name", name);
        in.Field("volume", volume);
        in.Field("children", children);
    }
};

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::Read(AssetReader& in) {
    in.Field("updateMode", updateMode);
    Node master;
    // Set before the read, so a file without a "master" still yields one group, called "Master",
    // at 0 dB.
    master.name = "Master";
    in.Field("master", master);
    AddGroup(master, nullptr);
    ReadParameters(in);
    ReadSnapshots(in);
    in.Field("output", outputAudioMixerGroup);
    // Tests only for a direct loop, and needs the groups to be built already. A loop through a
    // second mixer passes here and is ended by the step limit in AudioMixerGroup::outputGain.
    if (outputAudioMixerGroup && outputAudioMixerGroup->audioMixer() == this) {
        in.Error("output", "a mixer cannot feed one of its own groups");
        outputAudioMixerGroup = nullptr;
    }
    Engine::current().Get<AudioSystem>().RegisterMixer(this);
}

// Adds the node, then its children depth first, so a parent stands before its descendants in
// groups_ and the master stands first.
AudioMixerGroup* AudioMixer::AddGroup(const Node& node, AudioMixerGroup* parent) {
    auto owned = std::make_unique<AudioMixerGroup>();
    AudioMixerGroup* group = owned.get();
    std::string name = node.name.empty() ? "Group" : node.name;
    // Checked before the group joins groups_, or it would find itself. A second group of the same
    // name is still added, and can be reached by its path where that differs.
    if (FindGroup(name) != nullptr) {
        Log::Warningf("audio mixer '{}': two groups are called '{}'; the first answers to the name",
                      this->name(), name);
    }
    group->SetName(name);
    group->mixer_ = this;
    group->parent_ = parent;
    group->path_ = parent ? parent->path_ + "/" + name : name;
    // AddSnapshot copies this level into each snapshot, so groups must be complete before
    // snapshots are read.
    group->baseVolume_ = Decibels::Clamp(node.volume);
    group->level_ = group->baseVolume_;
    group->transitionFrom_ = group->transitionTo_ = group->level_;
    groups_.push_back(group);
    if (parent) {
        parent->children_.push_back(group);
    }
    // Publish builds the asset's name from the group's, so SetName comes first. Moving the owner
    // does not move the group, and the pointers stored above stay good.
    Publish(group, std::move(owned));
    for (const Node& child : node.children) {
        AddGroup(child, group);
    }
    return group;
}

void AudioMixer::ReadParameters(AssetReader& in) {
    if (!in.Has("exposedParameters")) {
        return;
    }
    const nlohmann::json& list = in.json().at("exposedParameters");
    if (!list.is_object()) {
        in.Error("exposedParameters", "expected names mapped to groups");
        return;
    }
    for (const auto& [parameter, target] : list.items()) {
        std::string where = "exposedParameters." + parameter;
        if (!target.is_string()) {
            in.Error(where, "expected the name of a group");
            continue;
        }
        AudioMixerGroup* group = FindGroup(target.get<std::string>());
        if (group == nullptr) {
            in.Error(where, "no group '" + target.get<std::string>() + "'");
            continue;
        }
        // Two parameters may name the same group; they then share one override, and the last value
        // set through either holds.
        parameters_[parameter] = group;
    }
}

void AudioMixer::ReadSnapshots(AssetReader& in) {
    const nlohmann::json* list = nullptr;
    if (in.Has("snapshots")) {
        list = &in.json().at("snapshots");
        if (!list->is_array()) {
            in.Error("snapshots", "expected a list");
            list = nullptr;
        }
    }
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        std::string where = "snapshots[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            in.Error(where, "expected a record with a \"name\"");
            continue;
        }
        AudioMixerSnapshot* snapshot = AddSnapshot(entry["name"].get<std::string>());
        // Without "volumes" the snapshot keeps the base levels that AddSnapshot gave it.
        if (!entry.contains("volumes")) {
            continue;
        }
        const nlohmann::json& volumes = entry["volumes"];
        if (!volumes.is_object()) {
            in.Error(where + ".volumes", "expected group names mapped to levels in dB");
            continue;
        }
        for (const auto& [groupName, level] : volumes.items()) {
            AudioMixerGroup* group = FindGroup(groupName);
            if (group == nullptr) {
                in.Error(where + ".volumes." + groupName, "no such group");
            } else if (!level.is_number()) {
                in.Error(where + ".volumes." + groupName, "expected a level in dB");
            } else {
                snapshot->volumes_[group] = Decibels::Clamp(level.get<float>());
            }
        }
    }
    // Guarantees at least one snapshot, which the call to front() below depends on.
    if (snapshots_.empty()) {
        AddSnapshot("Snapshot");
    }

    AudioMixerSnapshot* start = snapshots_.front();
    std::string startName;
    in.Field("startSnapshot", startName);
    if (!startName.empty()) {
        if (AudioMixerSnapshot* named = FindSnapshot(startName)) {
            start = named;
        } else {
            in.Error("startSnapshot", "no snapshot '" + startName + "'");
        }
    }
    // The lookup cannot miss, because each snapshot was filled with every group. Setting all three
    // levels alike starts the mixer at rest on the starting snapshot.
    for (AudioMixerGroup* group : groups_) {
        group->level_ = group->transitionFrom_ = group->transitionTo_ = start->volumes_.at(group);
    }
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name) {
    if (FindSnapshot(name) != nullptr) {
        Log::Warningf("audio mixer '{}': two snapshots are called '{}'; the first answers to the name",
                      this->name(), name);
    }
    auto owned = std::make_unique<AudioMixerSnapshot>();
    AudioMixerSnapshot* snapshot = owned.get();
    snapshot->SetName(std::move(name));
    snapshot->mixer_ = this;
    // Gives every group an entry, so later lookups with at() do not throw; the file's own levels
    // then overwrite some of them.
    for (AudioMixerGroup* group : groups_) {
        snapshot->volumes_[group] = group->baseVolume_;
    }
    snapshots_.push_back(snapshot);
    Publish(snapshot, std::move(owned));
    return snapshot;
}

void AudioMixer::Publish(DataAsset* asset, std::unique_ptr<DataAsset> owned) {
    // A mixer's parts are assets of their own so that other assets can name them; the registry
    // then owns them (for the whole run, like the mixer). A clash keeps the part here, unnamed.
    Engine* engine = Engine::currentOrNull();
    // A copy, because adding the asset changes its name and the short one is put back afterwards.
    std::string shortName = asset->name();
    std::string assetName = name() + "/" + shortName;
    if (engine == nullptr || name().empty() || engine->assets().Cached(assetName) != nullptr) {
        if (engine != nullptr && !name().empty()) {
            Log::Warningf("audio mixer '{}': an asset '{}' exists already; data files cannot name this part",
                          name(), assetName);
        }
        owned_.push_back(std::move(owned));
        return;
    }
    engine->assets().Add(assetName, std::move(owned));
    asset->SetName(shortName); // the registry renames what it adds; the part keeps its own name
}

// Tries paths across the whole tree before bare names. With "Master/Music/Sfx" listed ahead of
// "Master/Sfx", the name "Sfx" gives the second, whose path matches once the master's name is cut
// off.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    for (AudioMixerGroup* group : groups_) {
        std::string_view path = group->path_;
        if (path == nameOrPath) {
            return group;
        }
        // The path without the master's name ("Sfx/SfxUi").
        auto slash = path.find('/');
        if (slash != std::string_view::npos && path.substr(slash + 1) == nameOrPath) {
            return group;
        }
    }
    for (AudioMixerGroup* group : groups_) {
        if (group->name() == nameOrPath) {
            return group;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return false;
    }
    // Takes effect at once, without a blend, and leaves the snapshots' level as it is.
    it->second->override_ = Decibels::Clamp(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return false;
    }
    // Reports the override if one is set; when the name is unknown the caller's variable is left
    // untouched.
    decibels = it->second->volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        return false;
    }
    // The group falls back to level_, which transitions kept moving meanwhile, so it may land on a
    // different level from the one it had before SetFloat.
    it->second->override_.reset();
    return true;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (AudioMixerSnapshot* snapshot : snapshots_) {
        if (snapshot->name() == name) {
            return snapshot;
        }
    }
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (AudioMixerGroup* group : groups_) {
        // A plain substring test, not a match of whole names: "Sfx" also finds "Master/SfxGame",
        // and an empty string finds every group.
        if (group->path_.find(subPath) != std::string::npos) {
            found.push_back(group);
        }
    }
    return found;
}

void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float timeToReach) {
    if (snapshots.size() != weights.size()) {
        Log::Errorf("audio mixer '{}': {} snapshots but {} weights; no transition", name(), snapshots.size(),
                    weights.size());
        return;
    }
    double total = 0.0;
    // Runs parallel to groups_: the entry at g gathers the weighted levels of the group at g.
    std::vector<double> sums(groups_.size(), 0.0);
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const AudioMixerSnapshot* snapshot = snapshots[i];
        if (snapshot == nullptr || snapshot->mixer_ != this) {
            Log::Warningf("audio mixer '{}': a snapshot to blend is missing or belongs to another mixer",
                          name());
            continue;
        }
        float w = weights[i];
        // Written as a negation so that NaN is skipped too. An infinite weight would make the mean
        // below NaN.
        if (!(w > 0.0f) || !std::isfinite(w)) {
            continue;
        }
        total += w;
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            sums[g] += w * snapshot->volumes_.at(groups_[g]);
        }
    }
    // Returns before any group is changed, so a transition already running goes on.
    if (total <= 0.0) {
        Log::Warningf("audio mixer '{}': nothing to blend (no snapshot with a positive weight)", name());
        return;
    }
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        AudioMixerGroup* group = groups_[g];
        // Starts from the level reached so far, so a transition that interrupts another does not
        // jump.
        group->transitionFrom_ = group->level_;
        // Dividing by the total means weights need not add up to 1: levels of 0 and -80 dB
        // weighted 1 and 3 give -240 / 4 = -60 dB.
        group->transitionTo_ = static_cast<float>(sums[g] / total);
    }
    // A negative or non-finite time counts as 0, an immediate change.
    transitionTime_ = std::isfinite(timeToReach) ? std::max(timeToReach, 0.0f) : 0.0f;
    transitionElapsed_ = 0.0;
    transitioning_ = true;
    Advance(0.0f); // a transition of no time is over at once
}

void AudioMixer::Advance(float deltaTime) {
    if (!transitioning_) {
        return;
    }
    // A negative step counts as 0, so a transition does not run backwards.
    transitionElapsed_ += std::max(deltaTime, 0.0f);
    // Frame times do not add up exactly; a transition within a microsecond of its end is over.
    bool done = transitionElapsed_ + kTimeEpsilon >= transitionTime_;
    // A time of 0 is done already, which keeps it out of the division. Going from 0 to -80 dB over
    // 2 seconds, t is 0.25 after half a second and the level is -20 dB.
    double t = done ? 1.0 : transitionElapsed_ / transitionTime_;
    for (AudioMixerGroup* group : groups_) {
        // Levels blend linearly in dB, so halfway through a transition a group sits halfway in dB.
        group->level_ = done ? group->transitionTo_
                             : static_cast<float>(group->transitionFrom_ +
                                                  (group->transitionTo_ - group->transitionFrom_) * t);
    }
    transitioning_ = !done;
}

} // namespace engine
