#pragma once

#include "engine/assets/DataAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as float samples. Made in code from samples, or loaded as a data asset
// whose JSON names a WAV file ({"file": "sounds/shot.wav"}, relative to the content folder) or
// describes a synthesised sound ({"synth": "tone", "duration": 0.3, "frequency": 440, ...}, see
// AudioSynth). A clip that cannot be read is logged and stays empty (it plays as silence).
class AudioClip : public DataAsset {
public:
    // An empty clip (no frames, mono, 48 kHz).
    AudioClip() = default;

    // A clip of interleaved `samples` with `channels` per frame at `frequency` frames per second.
    // Bad shapes are logged and repaired (at least one channel, a positive rate, whole frames only).
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    // Length in seconds.
    float length() const;
    // Samples per frame (1 mono, 2 stereo).
    int channels() const { return channels_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    // Number of frames (samples per channel).
    int samples() const;
    // The interleaved samples, `channels()` per frame.
    const std::vector<float>& data() const { return data_; }

    // Reads "file" or "synth" and its settings.
    void Read(AssetReader& in) override;

private:
    void SetData(std::vector<float> samples, int channels, int frequency);
    void ReadSynth(AssetReader& in);
    void ReadFile(AssetReader& in);

    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 48000;
};

} // namespace engine
