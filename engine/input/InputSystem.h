#pragma once

#include "engine/core/Subsystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

union SDL_Event;

namespace engine {

// The input service behind engine::Input: it gathers keyboard, mouse and touch events from the
// window, on-screen controls and scripts between frames, and fixes the frame's state when a frame begins.
class InputSystem : public Subsystem {
public:
    InputSystem();
    ~InputSystem() override;

    int order() const override { return -50; } // after the window has pumped its events
    void OnFrameBegin() override;

    // Window events (SDL); the window service forwards them.
    void HandleEvent(const SDL_Event& event);

    float Axis(std::string_view name) const;
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    bool Key(KeyCode key) const;
    bool KeyDown(KeyCode key) const;
    bool KeyUp(KeyCode key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 scrollDelta() const { return frameScroll_; }
    const std::vector<Touch>& touches() const { return touches_; }

    void SetVirtualAxis(std::string_view name, float value);
    void SetVirtualButton(std::string_view name, bool pressed);
    void SimulateAxis(std::string_view name, float value);
    void ClearSimulatedAxis(std::string_view name);
    void SimulateButton(std::string_view name, bool held, int frames);
    void SimulateKey(KeyCode key, bool held, int frames);
    void SetMousePosition(const Vector2& position) { mousePosition_ = position; }
    void MoveMouse(const Vector2& delta);
    void Scroll(float amount) { pendingScroll_ += amount; }
    void Tap(const Vector2& position, int frames);
    void ResetAll();

private:
    struct Switch {
        bool hardware = false;  // held by a device
        bool transient = false; // pressed and released again between two frames
        bool virtualHeld = false;
        bool scripted = false;
        int releaseIn = 0; // scripted presses: frames left
        bool held = false; // this frame
        int downFrame = -1;
        int upFrame = -1;
    };
    struct AxisState {
        float virtualValue = 0.0f;
        float scripted = 0.0f;
        bool hasScripted = false;
        float value = 0.0f; // this frame
    };
    struct Finger {
        Touch touch;
        bool ending = false;
        int releaseIn = 0; // scripted taps
    };

    void Latch(Switch& s, bool deviceHeld, bool deviceTransient, int frame);
    Switch& ButtonSwitch(std::string_view name);
    const Switch* FindButton(std::string_view name) const;
    AxisState& AxisFor(std::string_view name);
    int frame() const;

    std::array<Switch, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    std::unordered_map<std::string, Switch> buttons_;
    std::unordered_map<std::string, AxisState> axes_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    Vector2 pendingMouseDelta_;
    Vector2 frameMouseDelta_;
    float pendingScroll_ = 0.0f;
    Vector2 frameScroll_;
};

} // namespace engine
