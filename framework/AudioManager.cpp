/*
 * Keeps a shared player that other components reach through Instance(). A play call picks one of
 * three sources and hands it with the clip to PlayOnce, which does nothing when either is absent;
 * stopping goes through StopSource, which also passes over an unset source. The ad calls go on to
 * FallbackAds when an instance exists.
 */
#include "framework/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Sounds.h"
#include "services/FallbackAds.h"

namespace KorvelScripts {
namespace {

// Plays `clip` once on `source` when both exist, at the source's own volume.
void PlayOnce(const engine::Ref<engine::AudioSource>& source, engine::AudioClip* clip) {
    if (engine::AudioSource* s = source.get(); s != nullptr && clip != nullptr) {
        s->PlayOneShot(clip);
    }
}

void StopSource(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.get()) {
        s->Stop();
    }
}

} // namespace

void AudioManager::Awake() {
    // A later AudioManager takes over here without looking at an earlier one, immortal or not.
    instance = this;
    if (isImmortal) {
        DontDestroyOnLoad(gameObject());
    }
    // asUiSfx and asOtherSfx get no such fallback; left unset, they stay silent.
    if (!myAudioSource) {
        myAudioSource = GetComponent<engine::AudioSource>();
    }
}

void AudioManager::PlaySfxOneShot(engine::AudioClip* ac, float volume) {
    (void)volume;
    PlayOnce(myAudioSource, ac);
}

void AudioManager::PlaySfxUiOneShot(engine::AudioClip* ac, float volume) {
    (void)volume;
    // Without a main manager or its Sounds the clip stays null, and PlayOnce then plays nothing.
    if (ac == nullptr) {
        SO_MainManager* mainManager = SO_MainManager::Instance();
        if (mainManager != nullptr && mainManager->SOs.Sounds) {
            ac = mainManager->SOs.Sounds->DefaultButtonSfx.get();
        }
    }
    PlayOnce(asUiSfx, ac);
}

void AudioManager::PlaySfxOtherOneShot(engine::AudioClip* ac, float volume) {
    (void)volume;
    PlayOnce(asOtherSfx, ac);
}

void AudioManager::StopSfx() {
    StopSource(myAudioSource);
    StopSource(asUiSfx);
    StopSource(asOtherSfx);
}

void AudioManager::StopSfxUi() {
    StopSource(asUiSfx);
}

void AudioManager::ShowFallbackInterstitial() {
    if (FallbackAds* ads = FallbackAds::Instance.get()) {
        ads->ShowInterstitialAd();
    }
}

void AudioManager::ShowReward() {
    if (FallbackAds* ads = FallbackAds::Instance.get()) {
        ads->ShowRewardedAd();
    }
}

} // namespace KorvelScripts
