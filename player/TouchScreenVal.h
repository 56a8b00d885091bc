#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Texture2D;
}

// Where a drawn touch pad sits on the screen.
enum class TouchPosition {
    Top = 0,
    Middle = 1,
    Bottom = 2,
    TopLeft = 3,
    TopRight = 4,
    MiddleLeft = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    BottomRight = 8
};

// One drawn on-screen touch pad: its place, the touches on it and its drawing. Screen points are in
// pixels with the origin at the top-left, as the immediate-mode GUI draws.
class TouchScreenVal {
public:
    // The anchor of the pad.
    TouchPosition Position = TouchPosition::Middle;
    // Offset and size of the pad relative to its anchor.
    engine::Rect ButtonArea;
    // The resulting screen rectangle.
    engine::Rect AreaTouch;
    // Where the current touch started and where it is now.
    engine::Vector2 controllerPositionTemp;
    engine::Vector2 controllerPositionNext;
    // Background and button images.
    engine::Ref<engine::Texture2D> ImgBG;
    engine::Ref<engine::Texture2D> ImgButton;
    // A touch rests on the pad.
    bool IsPressed = false;
    // Where the button image is drawn, and its rest point (the pad's centre).
    engine::Vector2 buttonPosition;
    engine::Vector2 buttonPositionInitial;

    // Places the pad at its anchor.
    void Initial();
    // Forgets a press whose touch ended, then places the pad again.
    void Update();
    // True while a touch inside the pad begins or rests.
    bool OnTouchPress();
    // True when a touch inside the pad ends or is cancelled.
    bool OnTouchRelease();
    // The direction of the touches on the pad from where they began (y up), normalised; with
    // `fixdrag` the start follows half-way behind the finger.
    engine::Vector2 OnTouchDirection(bool fixdrag);
    // The last drag step on the pad (y down), not normalised.
    engine::Vector2 OnDragDirection(bool fixdrag);
    // Draws the pad (call from an OnGUI pass).
    void Draw();

private:
    // A touch's position in top-left screen pixels.
    static engine::Vector2 ScreenPoint(const engine::Vector2& touchPosition);
    // Whether a touch inside the pad is ending (`ending`) or beginning or resting; sets IsPressed.
    bool TouchInArea(bool ending);
    // The touch moves a drag: the sum (y up) or the last step (y down).
    engine::Vector2 Drag(bool fixdrag, bool upward, bool sum);
};
