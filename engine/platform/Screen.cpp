/*
 * Passes the game's static screen calls on to the ScreenState of the current engine, looked up
 * afresh each time.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

ScreenState& Screen::State() {
    return Engine::current().Get<ScreenState>();
}

int Screen::sleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}
int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
void Screen::SetSize(int width, int height) {
    // The floor of 1 keeps code that divides by the size away from zero: SetSize(0, 600) stores 1
    // by 600.
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
}
bool Screen::fullScreen() {
    return State().fullScreen;
}
void Screen::SetFullScreen(bool on) {
    State().fullScreen = on;
}
float Screen::dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dotsPerInch) {
    State().dpi = dotsPerInch;
}

} // namespace engine
