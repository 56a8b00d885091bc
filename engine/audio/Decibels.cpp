/*
 * Converts fader levels to linear gains and back, with NaN input ending up as silence in all three
 * functions.
 */
#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Decibels::ToGain(float decibels) {
    if (!(decibels > Silent)) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

float Decibels::FromGain(float gain) {
    if (!(gain > 0.0f)) {
        return Silent;
    }
    return std::max(Silent, 20.0f * std::log10(gain));
}

float Decibels::Clamp(float decibels) {
    // std::clamp would pass NaN through unchanged.
    if (std::isnan(decibels)) {
        return Silent;
    }
    return std::clamp(decibels, Silent, Maximum);
}

} // namespace engine
