#pragma once

#include "engine/core/Subsystem.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

// Feeds the UI's event system from the input service: the mouse and its buttons and wheel,
// touches, editing keys and typed text. The app starts it; tests that click through engine::Input
// start it too, tests that inject pointers straight into the event system do not.
class PointerInput : public Subsystem {
public:
    // After the input service has fixed the frame's state.
    int order() const override { return -40; }
    void OnFrameBegin() override;

    // Typed text from the window (SDL text-input events).
    void HandleEvent(const SDL_Event& event);

private:
    Vector2 lastMouse_{-1.0f, -1.0f};
};

} // namespace engine
