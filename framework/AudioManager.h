#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace KorvelScripts {

// The shared one-shot player with three sources: effects, UI effects and other game effects.
// The last one created is the one handed out.
class AudioManager : public engine::Behaviour {
public:
    // The last AudioManager created.
    inline static engine::Ref<AudioManager> instance;

    // The effects source; its own object's source when not set.
    engine::Ref<engine::AudioSource> myAudioSource;
    // The UI effects source.
    engine::Ref<engine::AudioSource> asUiSfx;
    // The other game effects source (guns, creatures, shells).
    engine::Ref<engine::AudioSource> asOtherSfx;
    // Whether the object persists across scene loads.
    bool isImmortal = false;

    // The last AudioManager created, or nullptr.
    static AudioManager* Instance() { return instance.get(); }

    // Plays `ac` once on the effects source (at the source's volume; `volume` is not used).
    void PlaySfxOneShot(engine::AudioClip* ac, float volume = 1.0f);
    // Plays `ac` once on the UI source; no clip means the default button sound.
    void PlaySfxUiOneShot(engine::AudioClip* ac = nullptr, float volume = 1.0f);
    // Plays `ac` once on the other game-effects source.
    void PlaySfxOtherOneShot(engine::AudioClip* ac, float volume = 1.0f);
    // Stops all three sources.
    void StopSfx();
    // Stops the UI source (the money counter stops its counting sound this way).
    void StopSfxUi();
    // Shows the fallback ad network's interstitial (bound from scene events).
    void ShowFallbackInterstitial();
    // Shows the fallback ad network's rewarded placement (bound from scene events).
    void ShowReward();

    void Awake() override;
};

} // namespace KorvelScripts
