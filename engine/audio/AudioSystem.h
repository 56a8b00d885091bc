#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioListener;
class AudioMixer;
class AudioSource;

// The software mixer. After LateUpdate each frame it renders as many stereo frames as real time
// has passed: every voice of every playing source, resampled by its pitch, faded and panned
// relative to the active listener, scaled by its mixer group and the groups above it, summed and
// handed to the device (float32 stereo at 48 kHz). Snapshot transitions of the loaded mixers move
// on at the same moment. Tests capture what the frame loop renders, or render on demand.
class AudioSystem : public Subsystem {
public:
    // Frames per second of the mix.
    static constexpr int SampleRate = 48000;
    // Most voices heard at once; beyond that the least important (by priority, then loudness) are muted.
    static constexpr int MaxAudibleVoices = 32;

    // Opens the device (the null one when the engine is headless) and registers the asset classes.
    AudioSystem();
    ~AudioSystem() override;

    // After the other services, so every transform of the frame is final when the mix reads it.
    int order() const override { return 100; }
    // Moves snapshot transitions on and mixes this frame's share of real time to the device.
    void OnAfterLateUpdate() override;

    // Makes "AudioClip" and "AudioMixer" known to files that name their class.
    static void RegisterAssetTypes();

    // Mixes `frames` stereo frames now (interleaved left, right), moving every voice on by that much
    // (the frame loop does the same each frame with its real time).
    std::vector<float> Render(int frames);
    // Starts or stops keeping a copy of everything the frame loop renders.
    void SetCapturing(bool on) { capturing_ = on; }
    // Everything rendered by the frame loop while capturing (interleaved stereo).
    const std::vector<float>& captured() const { return captured_; }
    // Forgets what was captured.
    void ClearCapture() { captured_.clear(); }

    // Voices alive now (playing, paused or waiting for a delay).
    int voiceCount() const;
    // True when a real sound device is playing the mix.
    bool hasDevice() const { return device_->isOpen(); }
    // The device's driver, or "null".
    const std::string& deviceName() const { return device_->name(); }

    // The listener that is heard, or nullptr.
    AudioListener* activeListener() const;
    // Overall volume, 0 to 1 (AudioListener::volume).
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    // The listener's pause (AudioListener::pause).
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    // Internal: sources, listeners and mixers report here.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    void RegisterMixer(AudioMixer* mixer);

private:
    struct Lane;
    void Mix(float* out, int frames);
    void AdvanceMixers();

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;     // enabled sources, in the order they started
    std::vector<AudioListener*> listeners_; // enabled listeners, the most recent last
    std::vector<Ref<AudioMixer>> mixers_;
    std::vector<float> buffer_;
    std::vector<float> captured_;
    double pendingFrames_ = 0.0;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    bool capturing_ = false;
    bool warnedListeners_ = false;
    bool warnedNoListener_ = false;
};

} // namespace engine
