/*
 * Keeps the playback state of one emitter, which AudioSystem reads and moves on when it mixes.
 * Play fills the single main voice and PlayOneShot appends to a list; both first pass through
 * ReadyToPlay, which refuses an inactive source and makes sure the system knows this one. A
 * position set while stopped waits in the start position until the next Play uses it up. One
 * paused flag holds the main voice and the one-shots together. Voices that run out are cleared by
 * the mix, not here.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The rate the usual engines count a delayed Play in, whatever the clip's own rate.
constexpr double kDelayReferenceRate = 44100.0;

// A read position inside `clip`, in frames (0 for no clip or a bad number).
double ClampedPosition(const AudioClip* clip, double frames) {
    if (clip == nullptr || clip->samples() == 0 || !std::isfinite(frames)) {
        return 0.0;
    }
    // A voice at the end itself counts as finished, so the position stays just short of it: a clip
    // of 1000 frames allows at most 999.999999.
    return std::clamp(frames, 0.0, static_cast<double>(clip->samples()) - 1e-6);
}
} // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    Unregister();
}

void AudioSource::OnEnable() {
    Engine::current().Get<AudioSystem>().Register(*this);
    registered_ = true;
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    Unregister();
}

void AudioSource::Unregister() {
    if (!registered_) {
        return;
    }
    // Cleared first, so the destructor finds nothing left to do after OnDisable. The engine and
    // the system are looked up without assuming that they still exist.
    registered_ = false;
    if (Engine* engine = Engine::currentOrNull()) {
        if (AudioSystem* system = engine->Find<AudioSystem>()) {
            system->Unregister(*this);
        }
    }
}

bool AudioSource::ReadyToPlay(const char* what) {
    if (!isActiveAndEnabled()) {
        if (!warnedDisabled_) {
            warnedDisabled_ = true;
            Log::Warningf("audio source '{}': {} on a disabled source or an inactive object does nothing",
                          name(), what);
        }
        return false;
    }
    // A source set up inside a scene build plays before its OnEnable has run.
    if (!registered_) {
        // The system ignores a source it already holds, so the OnEnable that follows doesn't add
        // it twice.
        Engine::current().Get<AudioSystem>().Register(*this);
        registered_ = true;
    }
    return true;
}

void AudioSource::Play(std::uint64_t delaySamples) {
    if (!ReadyToPlay("Play")) {
        return;
    }
    // Held one-shots go on as well, since they share this flag.
    paused_ = false;
    if (!clip) {
        main_.reset();
        return;
    }
    AudioVoice voice(clip, 1.0f);
    voice.position = startPosition_;
    // A start position of exactly 0 counts as unset, so backwards play begins at the end; a
    // nonzero one is kept.
    if (voice.position == 0.0 && pitch < 0.0f) {
        voice.position = ClampedPosition(clip.get(), clip->samples()); // backwards from the end
    }
    // The voice counts its delay in mix frames: 44100 samples become 48000, one second.
    voice.delay = static_cast<double>(delaySamples) / kDelayReferenceRate * AudioSystem::SampleRate;
    startPosition_ = 0.0;
    main_ = std::move(voice);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    float seconds = std::isfinite(delaySeconds) ? std::max(delaySeconds, 0.0f) : 0.0f;
    Play(static_cast<std::uint64_t>(std::llround(static_cast<double>(seconds) * kDelayReferenceRate)));
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
    startPosition_ = 0.0;
}

void AudioSource::Pause() {
    // Takes effect with nothing playing too: one-shots added later stay held until UnPause, Play
    // or Stop clears the flag.
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(Ref<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warningf("audio source '{}': PlayOneShot was given no clip", name());
        return;
    }
    if (!ReadyToPlay("PlayOneShot")) {
        return;
    }
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    AudioVoice voice(oneShotClip, scale);
    if (pitch < 0.0f) {
        voice.position = ClampedPosition(oneShotClip.get(), oneShotClip->samples());
    }
    oneShots_.push_back(std::move(voice));
}

void AudioSource::PlayClipAtPoint(Ref<AudioClip> clip, const Vector3& position, float volume) {
    if (!clip) {
        Log::Warning("PlayClipAtPoint was given no clip");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    // Turned off so that an OnEnable coming after this doesn't start the clip a second time.
    source->playOnAwake = false;
    source->clip = clip;
    source->spatialBlend = 1.0f;
    source->volume = volume;
    source->destroyWhenDone_ = true;
    source->Play();
}

bool AudioSource::isPlaying() const {
    return main_.has_value() && !paused_;
}

float AudioSource::time() const {
    // The voice holds its own clip, so assigning another to `clip` meanwhile doesn't change the
    // rate used here.
    const AudioClip* c = main_ ? main_->clip.get() : clip.get();
    if (c == nullptr) {
        return 0.0f;
    }
    double frames = main_ ? main_->position : startPosition_;
    return static_cast<float>(frames / c->frequency());
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = main_ ? main_->clip.get() : clip.get();
    if (c != nullptr) {
        SetPosition(static_cast<double>(seconds) * c->frequency());
    }
}

int AudioSource::timeSamples() const {
    return static_cast<int>(main_ ? main_->position : startPosition_);
}

void AudioSource::SetTimeSamples(int samples) {
    SetPosition(samples);
}

void AudioSource::SetPosition(double frames) {
    if (main_) {
        main_->position = ClampedPosition(main_->clip.get(), frames);
    } else {
        startPosition_ = ClampedPosition(clip.get(), frames);
    }
}

float AudioSource::DistanceGain(float distance) const {
    float near = std::max(minDistance, 1e-4f);
    float far = std::max(maxDistance, near);
    float d = std::isfinite(distance) ? std::max(distance, 0.0f) : far;
    if (d <= near) {
        return 1.0f;
    }
    if (rolloff == AudioRolloffMode::Linear) {
        // With near 1 and far 11, distance 6 gives 0.5.
        return far > near ? std::clamp((far - d) / (far - near), 0.0f, 1.0f) : 0.0f;
    }
    // With near 1 and far 500, distance 4 gives 0.25, and distance 1000 stays at 1/500 = 0.002.
    return near / std::min(d, far);
}

} // namespace engine
