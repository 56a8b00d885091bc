#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
} // namespace engine

namespace KorvelScripts {

// The audio data: the mixer with its pause and resume snapshots and groups, and the default
// music, button, transaction, reward and money-count sounds.
class SO_Sounds : public engine::DataAsset {
public:
    // The mixer.
    engine::Ref<engine::AudioMixer> MasterMixer;
    // Snapshots the pause switches between.
    engine::Ref<engine::AudioMixerSnapshot> PauseSnapshot;
    engine::Ref<engine::AudioMixerSnapshot> ResumeSnapshot;
    // Mixer groups the designer routes sources to (code reads none).
    engine::Ref<engine::AudioMixerGroup> MusicOutputAudioMixerGroup;
    engine::Ref<engine::AudioMixerGroup> SfxOutputAudioMixerGroup;
    engine::Ref<engine::AudioMixerGroup> MusicMixer;
    engine::Ref<engine::AudioMixerGroup> UiSfxMixer;
    engine::Ref<engine::AudioMixerGroup> OtherSfxMixer;
    // The menu music.
    engine::Ref<engine::AudioClip> DefaultMusic;
    // Played by every UI button.
    engine::Ref<engine::AudioClip> DefaultButtonSfx;
    // Played by the store's weapon buttons.
    engine::Ref<engine::AudioClip> DefaultWeaponButtonSfx;
    // Played on a purchase.
    engine::Ref<engine::AudioClip> DefaultTransactionCompleteSfx;
    // Played when a reward is paid.
    engine::Ref<engine::AudioClip> DefaultRewardSfx;
    // Played while coins count up.
    engine::Ref<engine::AudioClip> DefaultMoneyCountSfx;

    // Switches to the pause or resume snapshot and, when the global state pauses the audio,
    // silences the music or gives it back its setting. The game pauses through
    // SO_MainManager::PauseGame instead, which also handles the game effects.
    void PauseGame(bool isPaused);

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
