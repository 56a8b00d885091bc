#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

// Values for Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    // The screen never dims while the game runs.
    static constexpr int NeverSleep = -1;
    // The device's own setting applies.
    static constexpr int SystemSetting = -2;
};

// The screen's state for one engine run; the window sets the size and reads the rest.
class ScreenState : public Subsystem {
public:
    // Seconds before the screen dims, or a SleepTimeout value.
    int sleepTimeout = SleepTimeout::SystemSetting;
    // Drawable width in pixels.
    int width = 1280;
    // Drawable height in pixels.
    int height = 720;
    // Whether the window covers the whole screen.
    bool fullScreen = false;
    // Pixels per inch of the display.
    float dpi = 96.0f;
};

// Game-facing calls about the screen.
class Screen {
public:
    // Seconds before the screen dims, or a SleepTimeout value.
    static int sleepTimeout();
    // Sets how long before the screen dims (SleepTimeout::NeverSleep keeps it on).
    static void SetSleepTimeout(int timeout);
    // Drawable width in pixels.
    static int width();
    // Drawable height in pixels.
    static int height();
    // Sets the drawable size (the window does on resize; tests may too). Sizes below 1 become 1.
    static void SetSize(int width, int height);
    // Whether the window covers the whole screen.
    static bool fullScreen();
    // Asks for full screen or a window.
    static void SetFullScreen(bool on);
    // Pixels per inch of the display.
    static float dpi();
    // Sets the display's pixels per inch (the window reports it).
    static void SetDpi(float dotsPerInch);

    // The current engine's state.
    static ScreenState& State();
};

} // namespace engine
