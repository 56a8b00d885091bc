/*
 * Switches the mixer between its paused and running snapshots and sets the music volume to match,
 * using references that Read fills in from the asset. Read therefore has to run before PauseGame
 * can have an effect. The music level itself is not kept here but comes from the global state
 * object.
 */
#include "framework/SO_Sounds.h"

#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "framework/SO_Float.h"
#include "framework/SO_MainManager.h"

namespace KorvelScripts {

void SO_Sounds::PauseGame(bool isPaused) {
    engine::AudioMixerSnapshot* snapshot = isPaused ? PauseSnapshot.get() : ResumeSnapshot.get();
    // A missing snapshot only skips the transition; the music volume below is still handled.
    if (snapshot != nullptr) {
        snapshot->TransitionTo(SO_MainManager::kSnapshotTransition);
    }
    SO_MainManager* mainManager = SO_MainManager::Instance();
    if (mainManager == nullptr || !mainManager->PauseAudioOnGamePause || !MasterMixer) {
        return;
    }
    // Without a music setting the resumed level falls back to 0. The value is looked up at each
    // call, so a change made during the pause is heard on resume.
    float music = mainManager->SOs.Music ? mainManager->SOs.Music->Value : 0.0f;
    MasterMixer->SetFloat(SO_MainManager::kMusicVolume, isPaused ? SO_MainManager::kSilentVolume : music);
}

void SO_Sounds::Read(engine::AssetReader& in) {
    // The mixer first: its snapshots and groups become assets once it is loaded.
    in.Field("MasterMixer", MasterMixer);
    in.Field("PauseSnapshot", PauseSnapshot);
    in.Field("ResumeSnapshot", ResumeSnapshot);
    in.Field("MusicOutputAudioMixerGroup", MusicOutputAudioMixerGroup);
    in.Field("SfxOutputAudioMixerGroup", SfxOutputAudioMixerGroup);
    in.Field("MusicMixer", MusicMixer);
    in.Field("UiSfxMixer", UiSfxMixer);
    in.Field("OtherSfxMixer", OtherSfxMixer);
    in.Field("DefaultMusic", DefaultMusic);
    in.Field("DefaultButtonSfx", DefaultButtonSfx);
    in.Field("DefaultWeaponButtonSfx", DefaultWeaponButtonSfx);
    in.Field("DefaultTransactionCompleteSfx", DefaultTransactionCompleteSfx);
    in.Field("DefaultRewardSfx", DefaultRewardSfx);
    in.Field("DefaultMoneyCountSfx", DefaultMoneyCountSfx);
}

} // namespace KorvelScripts
