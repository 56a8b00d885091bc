#pragma once

#include "engine/core/Behaviour.h"

namespace hunt::content::scenes {

// Mouse look on desktops: while a level is being played the cursor is locked to the window and
// hidden; Escape frees it, and a click into the window while playing takes it again. Outside play
// (briefing, end screens) the cursor is free. Phones have no cursor to hold.
class DesktopCursorLock : public engine::Behaviour {
public:
    // The player freed the cursor with Escape.
    bool freed = false;

    void Update() override;
    void OnDisable() override;
};

} // namespace hunt::content::scenes
