#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// How a 3-D sound fades with distance from the listener.
enum class AudioRolloffMode {
    // minDistance / distance: halves with each doubling of distance, held from maxDistance on.
    Logarithmic,
    // Full up to minDistance, then falling in a straight line to silence at maxDistance.
    Linear,
};

// A sound emitter on a scene object. Play() plays `clip` (one voice; playing again restarts it),
// PlayOneShot() adds voices that overlap. Voices follow the object's position, the source's
// volume and pitch and its mixer group each frame. A source plays only while enabled on an
// active object: disabling it or deactivating the object stops every voice.
// Pitch is the playback rate (2 = an octave up in half the time); a negative pitch plays
// backwards, from the end when started there. A clip assigned while playing sounds from the next Play.
class AudioSource : public Behaviour {
public:
    // A source with the usual defaults (2-D, full volume, plays on awake).
    AudioSource();
    ~AudioSource() override;

    // The clip Play() plays.
    Ref<AudioClip> clip;
    // Gain of the source, 0 to 1.
    float volume = 1.0f;
    // Playback rate; negative plays backwards.
    float pitch = 1.0f;
    // Play() wraps around at the end instead of stopping (one-shots never loop).
    bool loop = false;
    // Silences the source while its voices keep moving.
    bool mute = false;
    // Plays `clip` each time the source is enabled (after Awake).
    bool playOnAwake = true;
    // 0 plays flat (2-D), 1 fully positioned (3-D: faded with distance, panned to the side).
    float spatialBlend = 0.0f;
    // Within this distance a 3-D sound is at full volume.
    float minDistance = 1.0f;
    // Where fading ends (silence for linear rolloff, the level is held for logarithmic).
    float maxDistance = 500.0f;
    // How a 3-D sound fades with distance.
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    // The mixer group the sound goes through; none goes straight to the listener.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    // 0 most important to 256 least: when too many voices sound, the least important are muted.
    int priority = 128;
    // Keeps playing while AudioListener::SetPause(true) holds every other source.
    bool ignoreListenerPause = false;

    // Plays `clip` from the start (or from the time set while stopped), after `delaySamples`
    // samples at 44.1 kHz, the usual engines' unit for this delay.
    void Play(std::uint64_t delaySamples = 0);
    // Plays `clip` after `delaySeconds` of real time.
    void PlayDelayed(float delaySeconds);
    // Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    // Holds every voice where it is.
    void Pause();
    // Lets paused voices go on.
    void UnPause();
    // Plays `oneShotClip` once on top of whatever plays, at volume × `volumeScale`.
    void PlayOneShot(Ref<AudioClip> oneShotClip, float volumeScale = 1.0f);
    // Plays `clip` once, fully 3-D, from a temporary object at `position`, removed when it ends.
    static void PlayClipAtPoint(Ref<AudioClip> clip, const Vector3& position, float volume = 1.0f);

    // True while the clip started by Play (or waiting for its delay) plays and is not paused.
    bool isPlaying() const;
    // Position of the clip in seconds.
    float time() const;
    // Moves the clip to `seconds` (the start of the next Play when stopped).
    void SetTime(float seconds);
    // Position of the clip in frames.
    int timeSamples() const;
    // Moves the clip to frame `samples` (the start of the next Play when stopped).
    void SetTimeSamples(int samples);
    // The distance fade of this source at `distance` from the listener, 0 to 1.
    float DistanceGain(float distance) const;

    // Joins the mix and plays `clip` when playOnAwake is set.
    void OnEnable() override;
    // Stops every voice and leaves the mix.
    void OnDisable() override;

private:
    friend class AudioSystem;
    bool ReadyToPlay(const char* what);
    void Unregister();
    void SetPosition(double frames);

    std::optional<AudioVoice> main_; // the clip started by Play
    std::vector<AudioVoice> oneShots_;
    double startPosition_ = 0.0; // where the next Play starts, in clip frames
    bool paused_ = false;
    bool registered_ = false;
    bool destroyWhenDone_ = false; // a PlayClipAtPoint object
    bool warnedDisabled_ = false;
};

} // namespace engine
