#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/FloatRange.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace KorvelScripts {

// The ambient sound of a gameplay scene: takes its clip, volume and pitch from the selected map's
// main or river sound and plays it at once, after a delay or over and over, optionally varying
// volume and pitch.
class AudioHandler : public engine::Behaviour {
public:
    // Its own source when not set.
    engine::Ref<engine::AudioSource> myAudioSource;
    // The map's source it copies (an inert copy of the map's sound object, kept under this one).
    engine::Ref<engine::AudioSource> targetAudioSource;
    // Clip for one-shot play; the source's clip when not set.
    engine::Ref<engine::AudioClip> myAudioClip;
    // Copy the map's river sound instead of its main sound.
    bool isRiverSfx = false;
    // Play through the shared effects source instead of its own source.
    bool isOneShot = false;
    // Play at the first frame.
    bool autoPlayFromStart = false;
    // Repeat the sound.
    bool loop = false;
    // Seconds before each play; a delayed sound repeats through its routine.
    float playDelay = 0.0f;
    // New random volume and pitch before each delayed replay.
    bool useRandomQualitiesForReplay = false;
    // New random volume and pitch every `qualityChangeDelay` seconds.
    bool changeAudioQualityPeriodically = false;
    FloatRange qualityChangeDelay{1.0f, 10.0f};
    // The random spans of volume and pitch.
    FloatRange volumeRange{0.1f, 1.0f};
    FloatRange pitchRange{0.7f, 1.1f};

    // Plays once through the shared effects source, or plays the own source.
    void PlayAudio();
    // Random volume and pitch on the own source.
    void ChangeASProperties();
    // Fills the source and clip, copies the map's sound and sets the source's looping.
    void GetData();
    // Copies clip, volume and pitch from the selected map's main or river sound when it plays.
    void GetTargetASProperties();

    void Start() override;

private:
    engine::Routine DelayedPlay();
    engine::Routine ChangeQualityPeriodically();
};

} // namespace KorvelScripts
