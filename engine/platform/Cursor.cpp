/*
 * Reads and writes the cursor settings held by the current engine, so each run has its own; no
 * window is touched here.
 */
#include "engine/platform/Cursor.h"

#include "engine/core/Engine.h"

namespace engine {

CursorState& Cursor::State() {
    return Engine::current().Get<CursorState>();
}

CursorLockMode Cursor::lockState() {
    return State().lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
    State().lockState = mode;
}
bool Cursor::visible() {
    return State().visible;
}
void Cursor::SetVisible(bool on) {
    State().visible = on;
}

} // namespace engine
