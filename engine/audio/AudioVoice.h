#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {

// One playing instance of a clip: where it is and how it mixes into a stereo buffer. A source owns
// its voices; the audio service mixes them.
class AudioVoice {
public:
    // A voice with no clip (it ends at once).
    AudioVoice() = default;
    // A voice at the start of `clip`; `volumeScale` multiplies its source's volume (one-shots).
    AudioVoice(Ref<AudioClip> clip, float volumeScale) : clip(std::move(clip)), volumeScale(volumeScale) {}

    // The clip being played.
    Ref<AudioClip> clip;
    // Read position in clip frames (fractional: playback is resampled).
    double position = 0.0;
    // Output frames still to wait before the voice starts (delayed play).
    double delay = 0.0;
    // Gain of this voice relative to its source.
    float volumeScale = 1.0f;
    // A paused voice neither moves nor sounds.
    bool paused = false;

    // Adds `frames` stereo frames into `out` (interleaved left, right), moving `step` clip frames per
    // output frame (negative plays backwards) and wrapping when `loop`. Mono clips go to both
    // sides, stereo clips keep their sides; `audible` false moves the voice without mixing it.
    // Returns false once the voice has reached its end.
    bool Mix(float* out, int frames, double step, bool loop, float gainLeft, float gainRight, bool audible);

private:
    // Brings a position past either end back inside a looping clip; false when a one-pass voice is over.
    bool Wrap(double end, bool loop);
};

} // namespace engine
