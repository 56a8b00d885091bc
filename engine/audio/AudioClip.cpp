/*
 * Fills a clip with interleaved float samples, either handed over in code or described by an
 * asset's JSON. Read chooses between synthesis and a WAV file, and both routes, like Create, end
 * in SetData, the one place that repairs the shape and stores it. A route that fails returns
 * before SetData, so the clip keeps what it held, which for a new clip is no frames.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->SetData(std::move(samples), channels, frequency);
    return clip;
}

void AudioClip::SetData(std::vector<float> samples, int channels, int frequency) {
    if (channels < 1) {
        Log::Warningf("audio clip '{}': {} channels, using 1", name(), channels);
        channels = 1;
    }
    if (frequency < 1) {
        Log::Warningf("audio clip '{}': a rate of {} Hz, using 48000", name(), frequency);
        frequency = 48000;
    }
    // Drops an incomplete last frame: 7 samples in stereo become 6. The channel repair has to come
    // first, since a count of 0 would divide by zero here.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    data_ = std::move(samples);
    channels_ = channels;
    frequency_ = frequency;
}

float AudioClip::length() const {
    // SetData and the default keep the rate at 1 or more, so the division holds; 24000 frames at
    // 48000 Hz give 0.5 seconds.
    return static_cast<float>(static_cast<double>(samples()) / frequency_);
}

int AudioClip::samples() const {
    return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
}

void AudioClip::Read(AssetReader& in) {
    // When a record has both keys, "synth" wins and "file" is not looked at.
    if (in.Has("synth")) {
        ReadSynth(in);
    } else if (in.Has("file")) {
        ReadFile(in);
    } else {
        Log::Warningf("audio clip {} names neither a \"file\" nor a \"synth\"; it stays silent", in.file());
    }
}

void AudioClip::ReadSynth(AssetReader& in) {
    std::string kindName;
    in.Field("synth", kindName);
    SynthSettings s;
    if (!AudioSynth::ParseKind(kindName, s.kind)) {
        in.Error("synth", "unknown sound '" + kindName + "' (noise, tone, sweep or click)");
        return;
    }
    if (s.kind == SynthKind::Click) {
        // A click is short and rings high; its own decay shapes it, so only a millisecond's fade-in.
        s.duration = 0.03f;
        s.frequency = 1800.0f;
        s.attack = 0.001f;
        s.decay = 0.0f;
    }
    // The click's presets are set before these reads, so a value given in the file replaces them.
    in.Field("duration", s.duration);
    in.Field("frequency", s.frequency);
    // Has to sit between the two reads: a file that gives only a frequency of 440 then gets a
    // toFrequency of 440 too.
    s.toFrequency = s.frequency;
    in.Field("toFrequency", s.toFrequency);
    in.Field("volume", s.volume);
    in.Field("attack", s.attack);
    in.Field("decay", s.decay);
    in.Field("sampleRate", s.sampleRate);
    in.Field("seed", s.seed);
    // The limited rate goes to both the generator and SetData, so the clip's length agrees with
    // the samples made.
    s.sampleRate = std::clamp(s.sampleRate, AudioSynth::MinSampleRate, AudioSynth::MaxSampleRate);
    SetData(AudioSynth::Generate(s), 1, s.sampleRate);
}

void AudioClip::ReadFile(AssetReader& in) {
    std::string file;
    in.Field("file", file);
    if (file.empty()) {
        in.Error("file", "expected the path of a WAV file");
        return;
    }
    std::filesystem::path path(file);
    if (path.is_relative()) {
        path = std::filesystem::path(Engine::current().config().contentFolder) / path;
    }
    DecodedAudio decoded;
    std::string error;
    if (!WavDecoder::Load(path, decoded, error)) {
        Log::Errorf("audio clip '{}' ({}): {}; it stays silent", name(), path.string(), error);
        return;
    }
    SetData(std::move(decoded.samples), decoded.channels, decoded.frequency);
}

} // namespace engine
