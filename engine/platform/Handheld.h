#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

// The device's vibration motor for one engine run; desktops only count the requests.
class HandheldState : public Subsystem {
public:
    // Records one vibration.
    void Vibrate() { ++vibrations_; }
    // How many vibrations were asked for.
    int vibrationCount() const { return vibrations_; }

private:
    int vibrations_ = 0;
};

// Game-facing calls for phone hardware.
class Handheld {
public:
    // Vibrates the device briefly.
    static void Vibrate();
    // How many vibrations were asked for in this run.
    static int vibrationCount();
};

} // namespace engine
