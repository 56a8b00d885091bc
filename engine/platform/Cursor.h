#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

// How the mouse cursor is held.
enum class CursorLockMode {
    None,     // free
    Locked,   // held at the window's centre (mouse look)
    Confined, // kept inside the window
};

// The cursor's state for one engine run; the window applies it.
class CursorState : public Subsystem {
public:
    // How the cursor is held.
    CursorLockMode lockState = CursorLockMode::None;
    // Whether the cursor is drawn.
    bool visible = true;
};

// Game-facing calls about the mouse cursor.
class Cursor {
public:
    // How the cursor is held.
    static CursorLockMode lockState();
    // Sets how the cursor is held.
    static void SetLockState(CursorLockMode mode);
    // Whether the cursor is drawn.
    static bool visible();
    // Shows or hides the cursor.
    static void SetVisible(bool on);

    // The current engine's state.
    static CursorState& State();
};

} // namespace engine
