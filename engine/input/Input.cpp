/*
 * Forwards each call of the static input interface to the InputSystem of the current engine, which
 * holds all the state. Little is added on the way: mouse button numbers become key codes, touch
 * indexes are checked and the lengths of timed key and button presses are raised to at least one
 * frame. Simulated presses and releases come into force when InputSystem next begins a frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

#include <stdexcept>

namespace engine {
namespace {
InputSystem& System() {
    return Engine::current().Get<InputSystem>();
}
} // namespace

float Input::GetAxis(std::string_view name) {
    return System().Axis(name);
}
// Reads the same value as GetAxis, since no smoothing is applied to either.
float Input::GetAxisRaw(std::string_view name) {
    return System().Axis(name);
}
bool Input::GetButton(std::string_view name) {
    return System().Button(name);
}
bool Input::GetButtonDown(std::string_view name) {
    return System().ButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return System().ButtonUp(name);
}
bool Input::GetKey(KeyCode key) {
    return System().Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().KeyUp(key);
}
bool Input::anyKey() {
    return System().AnyKey();
}
bool Input::anyKeyDown() {
    return System().AnyKeyDown();
}

namespace {
// Other numbers give None, which InputSystem's key queries answer with false, so an unknown button
// reads as not pressed rather than failing.
KeyCode MouseButtonKey(int button) {
    switch (button) {
    case 0:
        return KeyCode::Mouse0;
    case 1:
        return KeyCode::Mouse1;
    case 2:
        return KeyCode::Mouse2;
    default:
        return KeyCode::None;
    }
}
} // namespace

bool Input::GetMouseButton(int button) {
    return System().Key(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return System().KeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return System().KeyUp(MouseButtonKey(button));
}

Vector3 Input::mousePosition() {
    Vector2 p = System().mousePosition();
    return {p.x, p.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    return System().scrollDelta();
}
int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // Checked while still signed, because -1 cast to size_t would become a huge index. With two
    // touches, 0 and 1 are accepted and 2 throws.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
    }
    return touches[static_cast<std::size_t>(index)];
}

void Input::SetVirtualAxis(std::string_view name, float value) {
    System().SetVirtualAxis(name, value);
}
void Input::SetVirtualButton(std::string_view name, bool pressed) {
    System().SetVirtualButton(name, pressed);
}
void Input::SimulateAxis(std::string_view name, float value) {
    System().SimulateAxis(name, value);
}
void Input::ClearSimulatedAxis(std::string_view name) {
    System().ClearSimulatedAxis(name);
}
void Input::HoldButton(std::string_view name) {
    // Zero frames starts no countdown: the button stays held until ReleaseButton, ResetAll or a
    // later PressButton ends it.
    System().SimulateButton(name, true, 0);
}
void Input::ReleaseButton(std::string_view name) {
    System().SimulateButton(name, false, 0);
}
void Input::PressButton(std::string_view name, int frames) {
    // A count below 1 is raised to 1, because 0 would be taken as a hold without end.
    System().SimulateButton(name, true, std::max(1, frames));
}
void Input::HoldKey(KeyCode key) {
    System().SimulateKey(key, true, 0);
}
void Input::ReleaseKey(KeyCode key) {
    System().SimulateKey(key, false, 0);
}
void Input::PressKey(KeyCode key, int frames) {
    System().SimulateKey(key, true, std::max(1, frames));
}
void Input::SetMousePosition(const Vector2& position) {
    System().SetMousePosition(position);
}
void Input::MoveMouse(const Vector2& delta) {
    System().MoveMouse(delta);
}
void Input::Scroll(float amount) {
    System().Scroll(amount);
}
void Input::Tap(const Vector2& position, int frames) {
    System().Tap(position, frames);
}
void Input::ResetAll() {
    System().ResetAll();
}

} // namespace engine
