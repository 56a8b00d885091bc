/*
 * Turns a small table of ambient loops into prefabs, each a root object with one looping audio
 * source. Registration pairs every table row with BuildAmbience, which makes the object from that
 * row and routes it through the mixer group found in the sounds asset.
 */
#include "content/prefabs/sounds/SoundPrefabs.h"

#include "content/prefabs/environment/PrefabTable.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/SO_Sounds.h"

namespace hunt::content::prefabs {
namespace {

// One ambient loop: its prefab and clip name, and how loud and how high it plays.
struct AmbienceDesign {
    const char* name;
    float volume;
    float pitch;
};

const std::vector<AmbienceDesign>& Designs() {
    // Static because the registered builders capture references to these rows, which must outlive
    // registration.
    static const std::vector<AmbienceDesign> designs = {
        {"Sfx_ForestAmbience", 0.6f, 1.0f}, {"Sfx_NightCrickets", 0.5f, 1.0f},
        {"Sfx_SavannaWind", 0.7f, 1.0f},    {"Sfx_MountainWind", 0.8f, 0.9f},
        {"Sfx_River", 0.6f, 1.0f},
    };
    return designs;
}

engine::AudioMixerGroup* GameEffectsGroup() {
    auto* sounds = engine::Resources::Load<KorvelScripts::SO_Sounds>("SO_Sounds");
    // Covers both a missing sounds asset and one whose mixer field is empty; the source is then
    // built with a null output group instead of failing.
    if (sounds == nullptr || !sounds->OtherSfxMixer) {
        engine::Log::Warning(
            "ambient sounds: no game-effects mixer group; they play straight to the listener");
        return nullptr;
    }
    return sounds->OtherSfxMixer.get();
}

engine::GameObject* BuildAmbience(const AmbienceDesign& design) {
    engine::GameObject* root = engine::GameObject::Create(design.name);
    auto* source = root->AddComponent<engine::AudioSource>();
    // The design's name serves three times: as prefab name, as object name and as the clip's
    // resource name, so the three must stay equal.
    source->clip = engine::Resources::Load<engine::AudioClip>(design.name);
    source->volume = design.volume;
    source->pitch = design.pitch;
    source->loop = true;
    source->playOnAwake = true;
    source->spatialBlend = 0.0f;
    source->outputAudioMixerGroup = GameEffectsGroup();
    return root;
}

} // namespace

void RegisterSoundPrefabs() {
    PrefabTable<AmbienceDesign>::Register(Designs(), &AmbienceDesign::name, BuildAmbience);
}

std::vector<std::string> SoundPrefabNames() {
    return PrefabTable<AmbienceDesign>::Names(Designs(), &AmbienceDesign::name);
}

} // namespace hunt::content::prefabs
