#pragma once

namespace engine {

// Conversions between mixer levels in decibels and linear gains. 0 dB is unity gain and
// -80 dB (or anything below) is treated as complete silence, as mixer faders do.
struct Decibels {
    // The quietest level a fader reaches; at or below it the gain is exactly 0.
    static constexpr float Silent = -80.0f;
    // The loudest level a fader may be set to.
    static constexpr float Maximum = 20.0f;

    // Linear gain of a level: 10^(dB/20), exactly 0 at or below Silent.
    static float ToGain(float decibels);
    // Level of a linear gain, never below Silent (gains of 0 or less give Silent).
    static float FromGain(float gain);
    // A level limited to the fader's range [Silent, Maximum]; NaN becomes Silent.
    static float Clamp(float decibels);
};

} // namespace engine
