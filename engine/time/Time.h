#pragma once

namespace engine {

// The frame clock. Game time is scaled by `timeScale`; the physics step runs on game time.
class Time {
public:
    // Game time at the start of this frame, in seconds.
    static float time();
    // Game time since the previous frame (capped, scaled); the physics step inside FixedUpdate.
    static float deltaTime();
    // Real time since the previous frame.
    static float unscaledDeltaTime();
    // Real time at the start of this frame.
    static float unscaledTime();
    // Real time since the engine started (the injected clock in tests).
    static float realtimeSinceStartup();
    // Game time of the current physics step.
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    // The physics step, 0.02 s by default.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    // The longest real frame counted; longer frames are shortened to it (0.333 s).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // Frames started since the engine started.
    static int frameCount();
    // True inside FixedUpdate and the physics callbacks.
    static bool inFixedTimeStep();
};

} // namespace engine
