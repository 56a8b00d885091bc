/*
 * Places an on-screen pad, reads the touches on it and draws it. Initial computes the pad's
 * rectangle from the screen size and the touch tests rely on it, so Initial, or Update or Draw,
 * which lead to it, must run before the first query. The queries leave state behind for Draw:
 * IsPressed enlarges the button image and buttonPosition says where it goes.
 */
#include "player/TouchScreenVal.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/GUI.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Touches count y from the bottom edge and the GUI from the top: on a screen 1080 high, a touch at
// y 200 becomes 880.
Vector2 TouchScreenVal::ScreenPoint(const Vector2& touchPosition) {
    return Vector2(touchPosition.x, static_cast<float>(engine::Screen::height()) - touchPosition.y);
}

void TouchScreenVal::Initial() {
    float screenWidth = static_cast<float>(engine::Screen::width());
    float screenHeight = static_cast<float>(engine::Screen::height());
    AreaTouch = ButtonArea;
    // The first switch handles the horizontal anchor, the second the vertical one. Left and top
    // anchors reach the default and keep the plain offset. On a screen 1920 wide, a right-anchored
    // pad 200 wide with an x offset of -20 starts at 1700.
    switch (Position) {
    case TouchPosition::Top:
    case TouchPosition::Middle:
    case TouchPosition::Bottom:
        AreaTouch.x += screenWidth * 0.5f - ButtonArea.width * 0.5f;
        break;
    case TouchPosition::TopRight:
    case TouchPosition::MiddleRight:
    case TouchPosition::BottomRight:
        AreaTouch.x += screenWidth - ButtonArea.width;
        break;
    default:
        break;
    }
    switch (Position) {
    case TouchPosition::Middle:
    case TouchPosition::MiddleLeft:
    case TouchPosition::MiddleRight:
        AreaTouch.y += screenHeight * 0.5f - ButtonArea.height * 0.5f;
        break;
    case TouchPosition::Bottom:
    case TouchPosition::BottomLeft:
    case TouchPosition::BottomRight:
        AreaTouch.y += screenHeight - ButtonArea.height;
        break;
    default:
        break;
    }
    buttonPositionInitial = AreaTouch.center();
}

void TouchScreenVal::Update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPhase phase = Input::GetTouch(i).phase;
        // A touch that ends anywhere on the screen clears the press; a finger still on the pad
        // sets it again at the next OnTouchPress.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            IsPressed = false;
        }
    }
    // Placed again on each pass, so the pad follows a change of screen size or orientation.
    Initial();
}

bool TouchScreenVal::TouchInArea(bool ending) {
    // Each press or release query sends the button image back to its rest point, so a drag query
    // in the same pass must come afterwards to move it under the finger.
    buttonPosition = buttonPositionInitial;
    for (int i = 0; i < Input::touchCount(); ++i) {
        engine::Touch touch = Input::GetTouch(i);
        bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (ended == ending && AreaTouch.Contains(ScreenPoint(touch.position))) {
            IsPressed = true;
            return true;
        }
    }
    return false;
}

bool TouchScreenVal::OnTouchPress() {
    return TouchInArea(false);
}

bool TouchScreenVal::OnTouchRelease() {
    return TouchInArea(true);
}

// Shared by both drag queries. A touch that begins on the pad sets the start point, and a moved
// one gives the vector from that start to the finger, so without `fixdrag` the step is the whole
// distance dragged, not the movement of one frame. The start point is a single field that all
// touches on the pad share.
Vector2 TouchScreenVal::Drag(bool fixdrag, bool upward, bool sum) {
    Vector2 total;
    Vector2 last;
    for (int i = 0; i < Input::touchCount(); ++i) {
        engine::Touch touch = Input::GetTouch(i);
        Vector2 point = ScreenPoint(touch.position);
        if (!AreaTouch.Contains(point)) {
            continue;
        }
        if (touch.phase == TouchPhase::Began) {
            controllerPositionTemp = point;
            controllerPositionNext = point;
            buttonPosition = point;
        } else if (touch.phase == TouchPhase::Moved) {
            controllerPositionNext = point;
            Vector2 step = controllerPositionNext - controllerPositionTemp;
            if (upward) {
                // Pad points grow downward: a finger going up from 880 to 800 gives -80, flipped
                // here to +80.
                step.y = -step.y;
            }
            total += step;
            last = step;
            buttonPosition = point;
            if (fixdrag) {
                // With the start at 100 and the finger at 140, the start moves to 120; a finger at
                // 150 next time then gives 30 instead of 50.
                controllerPositionTemp =
                    controllerPositionTemp + (controllerPositionNext - controllerPositionTemp) * 0.5f;
            }
        }
    }
    if (!sum) {
        return last;
    }
    // Only the direction is returned. The threshold avoids normalising a vector of almost no
    // length, as when no touch moved or two moves cancel out.
    return total.magnitude() > 0.00001f ? total.normalized() : Vector2();
}

Vector2 TouchScreenVal::OnTouchDirection(bool fixdrag) {
    return Drag(fixdrag, true, true);
}

Vector2 TouchScreenVal::OnDragDirection(bool fixdrag) {
    return Drag(fixdrag, false, false);
}

void TouchScreenVal::Draw() {
    Update();
    float ease = engine::Mathf::Clamp(engine::Time::deltaTime() * 3.0f, 0.0f, 1.0f);
    buttonPositionInitial = buttonPositionInitial + (AreaTouch.center() - buttonPositionInitial) * ease;
    if (engine::Texture2D* background = ImgBG.get()) {
        engine::GUI::DrawTexture(AreaTouch, background);
    }
    if (engine::Texture2D* button = ImgButton.get()) {
        // The button is half the pad's size and centred on its position: a pad 200 wide shows it
        // 100 wide, or 150 while pressed.
        Vector2 size(AreaTouch.width * 0.5f, AreaTouch.height * 0.5f);
        if (IsPressed) {
            size = size * 1.5f;
        }
        engine::GUI::DrawTexture(engine::Rect(buttonPosition - size * 0.5f, size), button);
    }
}
