/*
 * Drives the mix once per frame: mixers advance, elapsed real time becomes a number of frames, and
 * Mix renders them for the device and, when asked, the capture buffer. Mix works in passes. It
 * collects a lane for each voice of the sources that may run, silences the lanes beyond the
 * audible limit, lets the voices add themselves to the output while dropping finished ones, and
 * finally destroys temporary objects that have no voices left. Sources and listeners are held as
 * plain pointers, so they must unregister before they go away.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// One voice to mix in this block, with everything the source decided for it.
struct AudioSystem::Lane {
    AudioSource* source = nullptr;
    AudioVoice* voice = nullptr;
    int oneShot = -1; // index among the source's one-shots; -1 for the clip started by Play
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    double step = 0.0;
    bool loop = false;
    bool audible = true;
};

AudioSystem::AudioSystem() {
    Engine& engine = Engine::current();
    device_ = std::make_unique<AudioDevice>(engine.config().headless, SampleRate);
    RegisterAssetTypes();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::RegisterAssetTypes() {
    Resources::RegisterType<AudioClip>("AudioClip");
    Resources::RegisterType<AudioMixer>("AudioMixer");
}

void AudioSystem::OnAfterLateUpdate() {
    // Comes before the mix, so the group gains read there follow this frame's transition step.
    AdvanceMixers();
    pendingFrames_ += static_cast<double>(Engine::current().time().unscaledDeltaTime) * SampleRate;
    auto frames = static_cast<int>(pendingFrames_);
    // The fraction is carried over so the mix keeps pace with real time: 1/144 s is 333.33 frames,
    // so 333 are rendered now and 0.33 waits for the next frame.
    pendingFrames_ -= frames;
    if (frames <= 0) {
        return;
    }
    buffer_.resize(static_cast<std::size_t>(frames) * 2);
    Mix(buffer_.data(), frames);
    if (capturing_) {
        captured_.insert(captured_.end(), buffer_.begin(), buffer_.end());
    }
    device_->Queue(buffer_.data(), frames);
}

void AudioSystem::AdvanceMixers() {
    const TimeState& time = Engine::current().time();
    // Empty references go first, because the loop below dereferences each one.
    std::erase_if(mixers_, [](const Ref<AudioMixer>& m) { return !m; });
    for (const Ref<AudioMixer>& mixer : mixers_) {
        bool unscaled = mixer->updateMode == AudioMixerUpdateMode::UnscaledTime;
        mixer->Advance(unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
}

std::vector<float> AudioSystem::Render(int frames) {
    if (frames <= 0) {
        return {};
    }
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    // Moves the voices on like a frame does, but doesn't advance the mixers, feed the device or
    // add to the capture.
    Mix(out.data(), frames);
    return out;
}

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    AudioListener* listener = activeListener();
    if (listener == nullptr && !warnedNoListener_ && voiceCount() > 0) {
        warnedNoListener_ = true;
        Log::Warning("audio: sounds are playing but no audio listener is enabled, so nothing is heard");
    }
    Vector3 ear;
    Vector3 earRight = Vector3::right;
    if (listener != nullptr) {
        ear = listener->transform()->position();
        earRight = listener->transform()->right();
    }

    std::vector<Lane> lanes;
    for (AudioSource* s : sources_) {
        // A skipped source gets no lanes, so its voices and their delays stand still.
        if (!s->isActiveAndEnabled() || s->paused_ || (listenerPaused_ && !s->ignoreListenerPause)) {
            continue;
        }
        float gain = 0.0f;
        float pan = 0.0f;
        // Without a listener, or when muted, the gain stays 0 but lanes are still made below, so
        // the voices keep their timing and can finish.
        if (listener != nullptr && !s->mute) {
            float volume = std::isfinite(s->volume) ? std::clamp(s->volume, 0.0f, 1.0f) : 0.0f;
            const AudioMixerGroup* group = s->outputAudioMixerGroup.get();
            gain = volume * listenerVolume_ * (group != nullptr ? group->outputGain() : 1.0f);
            float blend = std::isfinite(s->spatialBlend) ? std::clamp(s->spatialBlend, 0.0f, 1.0f) : 0.0f;
            if (blend > 0.0f) {
                Vector3 toSource = s->transform()->position() - ear;
                float distance = toSource.magnitude();
                // Blends between flat and faded: a distance gain of 0.25 at blend 0.5 gives 1 +
                // (0.25 - 1) * 0.5 = 0.625.
                gain *= 1.0f + (s->DistanceGain(distance) - 1.0f) * blend;
                // At the listener's own position there is no direction to divide out, so the sound
                // stays centred.
                if (distance > 1e-4f) {
                    pan = std::clamp(Vector3::Dot(toSource / distance, earRight), -1.0f, 1.0f) * blend;
                }
            }
        }
        // Balance: the far side fades as the sound moves round, the near side stays at full gain.
        float left = gain * std::min(1.0f, 1.0f - pan);
        // A source fully to the right has pan 1, giving left 0 and right 1; pan 0.5 gives 0.5 and
        // 1.
        float right = gain * std::min(1.0f, 1.0f + pan);
        double pitch = std::isfinite(s->pitch) ? s->pitch : 0.0;
        auto add = [&](AudioVoice& voice, int oneShot) {
            const AudioClip* clip = voice.clip.get();
            Lane lane;
            lane.source = s;
            lane.voice = &voice;
            lane.oneShot = oneShot;
            lane.gainLeft = left * voice.volumeScale;
            lane.gainRight = right * voice.volumeScale;
            // Clip frames per output frame: a 44100 Hz clip at pitch 1 moves 0.91875 each time,
            // and a negative pitch makes the step negative.
            lane.step = clip != nullptr ? pitch * clip->frequency() / SampleRate : 0.0;
            lane.loop = oneShot < 0 && s->loop;
            lanes.push_back(lane);
        };
        if (s->main_) {
            add(*s->main_, -1);
        }
        // Pushed in index order after the main voice; the backwards pass that removes finished
        // voices depends on it.
        for (std::size_t i = 0; i < s->oneShots_.size(); ++i) {
            add(s->oneShots_[i], static_cast<int>(i));
        }
    }

    if (lanes.size() > static_cast<std::size_t>(MaxAudibleVoices)) {
        // These point into `lanes`, which must not grow from here on.
        std::vector<Lane*> ranked;
        for (Lane& lane : lanes) {
            ranked.push_back(&lane);
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const Lane* a, const Lane* b) {
            int pa = std::clamp(a->source->priority, 0, 256);
            int pb = std::clamp(b->source->priority, 0, 256);
            if (pa != pb) {
                return pa < pb;
            }
            // At equal priority the louder side decides, and the stable sort leaves full ties in
            // the order the sources registered.
            return std::max(a->gainLeft, a->gainRight) > std::max(b->gainLeft, b->gainRight);
        });
        for (std::size_t i = MaxAudibleVoices; i < ranked.size(); ++i) {
            ranked[i]->audible = false; // still moves on, so it is in the right place if it comes back
        }
    }

    // Backwards, so that erasing a finished one-shot leaves the earlier lanes' indices valid.
    for (auto it = lanes.rbegin(); it != lanes.rend(); ++it) {
        Lane& lane = *it;
        bool audible = lane.audible && (lane.gainLeft > 0.0f || lane.gainRight > 0.0f);
        // False means the voice has finished or has nothing to play, so it is removed from its
        // source; an inaudible voice only moves its position.
        if (lane.voice->Mix(out, frames, lane.step, lane.loop, lane.gainLeft, lane.gainRight, audible)) {
            continue;
        }
        if (lane.oneShot < 0) {
            lane.source->main_.reset();
        } else {
            auto& shots = lane.source->oneShots_;
            // Later one-shots of this source are already done, so shifting them down disturbs no
            // lane still to be mixed.
            shots.erase(shots.begin() + lane.oneShot);
        }
    }

    for (AudioSource* s : sources_) {
        // Checked after the removals above, so a temporary object is destroyed in the same mix
        // that ends its sound; one already marked is not asked again.
        if (s->destroyWhenDone_ && !s->main_ && s->oneShots_.empty() &&
            !s->gameObject()->destroyRequested()) {
            Object::Destroy(s->gameObject());
        }
    }
}

int AudioSystem::voiceCount() const {
    int count = 0;
    for (const AudioSource* s : sources_) {
        count += (s->main_ ? 1 : 0) + static_cast<int>(s->oneShots_.size());
    }
    return count;
}

AudioListener* AudioSystem::activeListener() const {
    // When the newest listener leaves, the one enabled before it is heard again.
    return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioSystem::SetListenerVolume(float volume) {
    // A NaN or infinite volume becomes silence.
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSystem::Register(AudioSource& source) {
    // ReadyToPlay and OnEnable can both register the same source; a second entry would mix its
    // voices twice per block.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::Register(AudioListener& listener) {
    // Removing it first moves a listener that registers again to the back, which makes it the
    // active one without a duplicate.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
    if (listeners_.size() > 1 && !warnedListeners_) {
        warnedListeners_ = true;
        Log::Warningf(
            "audio: {} audio listeners are enabled; only the most recently enabled one ('{}') is heard",
            listeners_.size(), listener.name());
    }
}

void AudioSystem::Unregister(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

void AudioSystem::RegisterMixer(AudioMixer* mixer) {
    Ref<AudioMixer> ref(mixer);
    // A mixer listed twice would be advanced twice per frame and finish its transitions early.
    if (std::find(mixers_.begin(), mixers_.end(), ref) == mixers_.end()) {
        mixers_.push_back(ref);
    }
}

} // namespace engine
