#pragma once

#include "engine/core/Subsystem.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// The on-screen controls of a touch screen: a joystick for "Horizontal"/"Vertical", a look pad
// for "Mouse X"/"Mouse Y" and buttons for the virtual buttons. Each finger belongs to the control
// it first touched. They feed engine::Input's virtual axes and buttons, are drawn over the game,
// and appear by themselves when the screen is first touched; the HUD shows or hides them.
class TouchControls : public Subsystem {
public:
    enum class Kind { Joystick, LookPad, Button };

    // One control; `area` is in screen fractions (0..1, bottom-left origin).
    struct Control {
        std::string name;
        Kind kind = Kind::Button;
        Rect area;
        std::string axisX; // joystick and look pad
        std::string axisY;
        std::string button; // buttons
        bool visible = true;
        // Live state.
        int finger = -1;
        Vector2 origin;
        Vector2 current;
        Vector2 lastDelta;
    };

    TouchControls();
    ~TouchControls() override;

    // After the input service: fingers of this frame move the controls, which feed the next frame.
    int order() const override { return -45; }
    void OnFrameBegin() override;
    // Draws the controls into the renderer's 2D list when they are shown.
    void OnRender() override;

    // Shows or hides all controls (hidden controls take no touches).
    void SetVisible(bool visible);
    bool visible() const { return visible_; }
    // Shows or hides one control by name ("Move", "Look", "Fire", "Zoom", "Jump", "Reload").
    void SetControlVisible(const std::string& name, bool visible);
    const std::vector<Control>& controls() const { return controls_; }
    // Look-pad pixels per axis unit.
    void SetLookSensitivity(float axisPerPixel) { lookPerPixel_ = axisPerPixel; }

private:
    Control* ControlAt(const Vector2& screenPoint);
    Rect ScreenRect(const Control& c) const;
    void Release(Control& c);
    void EnsureTextures();

    std::vector<Control> controls_;
    std::unique_ptr<Texture2D> disc_;
    std::unique_ptr<Texture2D> ring_;
    float lookPerPixel_ = 0.1f;
    float joystickRadius_ = 0.09f; // of the screen height
    bool visible_ = false;
    bool shownOnce_ = false;
};

} // namespace engine
