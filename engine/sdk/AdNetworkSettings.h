#pragma once

#include <string>

namespace engine {

// How a local ad network stand-in behaves: how long it takes, whether it has ads to give, and how
// long its placeholder advertisement lasts. Tests and content set these to drive every path.
struct AdNetworkSettings {
    // Seconds of real time before initialisation completes.
    float initDelay = 0.1f;
    // Seconds of real time a load takes before it succeeds or fails.
    float loadDelay = 1.0f;
    // Whether loads find an ad (false: every load fails with `noFillMessage`).
    bool fill = true;
    // The error text of a load without an ad.
    std::string noFillMessage = "No fill.";
    // Seconds of real time a full-screen placeholder advertisement runs before it counts as watched.
    float adSeconds = 5.0f;
    // Whether full-screen shows fail to open (to drive the show-failure paths).
    bool showFails = false;
};

} // namespace engine
