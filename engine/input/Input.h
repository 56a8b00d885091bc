#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {

// The touch-controls package and the keyboard and mouse, as game code reads them.
// Virtual axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel";
// virtual buttons: "Fire1", "Fire2", "Jump", "Aim", "Reload" (others may be fed by on-screen controls).
// The state changes only between frames: a button is "down" for exactly the first frame it is held.
class Input {
public:
    // An axis in -1..1 (mouse axes are unbounded deltas).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // A virtual button held this frame, pressed this frame, released this frame.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // A key held, pressed or released this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Mouse buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, (0,0) at the bottom-left.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    // The touch at `index`; throws std::out_of_range past the end.
    static Touch GetTouch(int index);

    // Feeding from on-screen controls: a virtual axis value and a virtual button's state.
    static void SetVirtualAxis(std::string_view name, float value);
    static void SetVirtualButton(std::string_view name, bool pressed);

    // Scripted input for tests and tools; takes effect at the start of the next frame.
    static void SimulateAxis(std::string_view name, float value);
    static void ClearSimulatedAxis(std::string_view name);
    static void HoldButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    // Presses a button for `frames` frames, then releases it.
    static void PressButton(std::string_view name, int frames = 1);
    static void HoldKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void PressKey(KeyCode key, int frames = 1);
    static void SetMousePosition(const Vector2& position);
    static void MoveMouse(const Vector2& delta);
    static void Scroll(float amount);
    // A finger down at `position` this frame and up `frames` frames later.
    static void Tap(const Vector2& position, int frames = 1);
    // Drops every held key, button and axis (scripted and virtual).
    static void ResetAll();
};

} // namespace engine
