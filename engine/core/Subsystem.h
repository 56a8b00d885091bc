#pragma once

namespace engine {

// A service of the engine (physics, rendering, audio, input, storage...) that the frame loop
// calls at fixed moments. Services are created on first use through Engine::Get<T>() and live
// as long as the engine; each overrides only the moments it needs.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    // Lower numbers run first at every moment.
    virtual int order() const { return 0; }

    // Start of a frame, before the physics steps (input is read here).
    virtual void OnFrameBegin() {}
    // One physics step, after every FixedUpdate: simulate and report contacts.
    virtual void OnFixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After Update and the routines, before LateUpdate (animation is advanced here).
    virtual void OnAfterUpdate() {}
    // After LateUpdate (audio follows its listener here).
    virtual void OnAfterLateUpdate() {}
    // Draw the scene's cameras and canvases.
    virtual void OnRender() {}
    // After the immediate-mode GUI pass: draw it and present the frame.
    virtual void OnPostRender() {}
    // End of the frame, after deferred destruction and scene loads.
    virtual void OnFrameEnd() {}
};

} // namespace engine
