#pragma once

#include <string_view>
#include <vector>

namespace engine {

// The shapes of sound the content can ask for instead of shipping a recording.
enum class SynthKind {
    // White noise (shots, impacts, rustles).
    Noise,
    // A sine tone at `frequency`.
    Tone,
    // A sine gliding from `frequency` to `toFrequency` (whooshes, alarms, falling tones).
    Sweep,
    // A very short, sharply decaying tick (buttons).
    Click,
};

// What to synthesise: every time is in seconds, frequencies in hertz.
struct SynthSettings {
    // The shape of the sound.
    SynthKind kind = SynthKind::Tone;
    // Length of the clip.
    float duration = 0.3f;
    // Pitch of a tone, start of a sweep, ring of a click (ignored by noise).
    float frequency = 440.0f;
    // End of a sweep.
    float toFrequency = 440.0f;
    // Peak amplitude, 0 to 1.
    float volume = 0.8f;
    // Fade-in at the start.
    float attack = 0.005f;
    // Fade-out at the end.
    float decay = 0.05f;
    // Frames per second of the clip.
    int sampleRate = 48000;
    // Seed of the noise, so the same settings always give the same clip.
    unsigned seed = 1;
};

// Makes small mono clips from a few numbers: the same settings always give the same samples.
class AudioSynth {
public:
    // The range of clip rates the synthesiser makes; other rates are brought into it.
    static constexpr int MinSampleRate = 8000;
    static constexpr int MaxSampleRate = 192000;

    // The kind called `name` ("noise", "tone", "sweep", "click"); false when there is none.
    static bool ParseKind(std::string_view name, SynthKind& out);
    // Mono samples of the sound described, round(duration × sampleRate) frames long. Out-of-range
    // settings are brought into range (negative times become 0, the envelope fits the duration).
    static std::vector<float> Generate(const SynthSettings& settings);
};

} // namespace engine
