/*
 * Turns a handful of settings into mono samples from a running phase, a noise stream and a fade
 * envelope. Generate first brings the numbers into range, then builds the clip sample by sample:
 * wave, phase step, envelope, volume. Nothing is kept between calls: the noise generator lives
 * inside one call and starts from the given seed, which makes the result repeatable.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Longest clip the synthesiser makes; longer requests are cut to it.
constexpr float kMaxDuration = 60.0f;

// Has to run before the clamps, which would let a NaN through unchanged.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// A small deterministic noise source (xorshift), independent of the game's random stream.
class NoiseSource {
public:
    // Zero is replaced because shifting and XOR-ing zero gives zero again, so the noise would be
    // stuck on one value.
    explicit NoiseSource(unsigned seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

private:
    std::uint32_t state_;
};

} // namespace

bool AudioSynth::ParseKind(std::string_view name, SynthKind& out) {
    if (name == "noise") {
        out = SynthKind::Noise;
    } else if (name == "tone") {
        out = SynthKind::Tone;
    } else if (name == "sweep") {
        out = SynthKind::Sweep;
    } else if (name == "click") {
        out = SynthKind::Click;
    } else {
        // An unknown name leaves `out` as it was; matching is exact, case included.
        return false;
    }
    return true;
}

std::vector<float> AudioSynth::Generate(const SynthSettings& settings) {
    int rate = std::clamp(settings.sampleRate, MinSampleRate, MaxSampleRate);
    float duration = std::clamp(Finite(settings.duration, 0.0f), 0.0f, kMaxDuration);
    // 0.3 s at 48000 gives 14400 frames; a duration that rounds to none returns an empty clip.
    auto frames = static_cast<std::size_t>(std::lround(static_cast<double>(duration) * rate));
    std::vector<float> out(frames, 0.0f);
    if (frames == 0) {
        return out;
    }

    float volume = std::clamp(Finite(settings.volume, 0.0f), 0.0f, 1.0f);
    float attack = std::max(Finite(settings.attack, 0.0f), 0.0f);
    float decay = std::max(Finite(settings.decay, 0.0f), 0.0f);
    // With duration 0.1, attack 0.1 and decay 0.3 the scale is 0.25, giving fades of 0.025 and
    // 0.075.
    if (attack + decay > duration) {
        // Both fades shrink in proportion so that together they fill the clip.
        float scale = duration / (attack + decay);
        attack *= scale;
        decay *= scale;
    }
    double nyquist = rate * 0.5;
    double from = std::clamp(static_cast<double>(Finite(settings.frequency, 440.0f)), 0.0, nyquist);
    double to = std::clamp(static_cast<double>(Finite(settings.toFrequency, 440.0f)), 0.0, nyquist);

    NoiseSource noise(settings.seed);
    double phase = 0.0;
    double length = static_cast<double>(frames) / rate;
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        float wave = 0.0f;
        switch (settings.kind) {
        case SynthKind::Noise:
            wave = noise.Next();
            break;
        case SynthKind::Tone:
            wave = static_cast<float>(std::sin(phase));
            phase += kTwoPi * from / rate;
            break;
        case SynthKind::Sweep: {
            // The pitch glides exponentially (even steps to the ear); a glide to or from 0 Hz is linear.
            double u = t / length;
            // From 200 to 800 Hz the halfway pitch is 400, where a linear glide would give 500.
            double f = (from > 0.0 && to > 0.0) ? from * std::pow(to / from, u) : from + (to - from) * u;
            wave = static_cast<float>(std::sin(phase));
            // Summing phase steps keeps the wave unbroken while the frequency moves.
            phase += kTwoPi * f / rate;
            break;
        }
        case SynthKind::Click:
            // A ringing tick with a touch of noise, dying away within the clip.
            wave = static_cast<float>((0.7 * std::sin(phase) + 0.3 * noise.Next()) *
                                      std::exp(-t * 8.0 / length));
            phase += kTwoPi * from / rate;
            break;
        }
        // One subtraction is enough: frequencies stop at half the rate, so a step adds at most
        // half a turn.
        if (phase > kTwoPi) {
            phase -= kTwoPi;
        }
        double envelope = 1.0;
        if (attack > 0.0f && t < attack) {
            envelope = t / attack;
        }
        double remaining = length - t;
        if (decay > 0.0f && remaining < decay) {
            envelope = std::min(envelope, remaining / decay);
        }
        out[i] = static_cast<float>(wave * envelope * volume);
    }
    return out;
}

} // namespace engine
