#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class Camera;
class EventSystem;

// The state of one pointer (the mouse, or a finger) as the event system delivers it to handlers.
// Handlers read it and may mark it used.
class PointerEventData {
public:
    // Which mouse button (fingers act as the left button).
    enum class InputButton { Left, Right, Middle };

    PointerEventData() = default;
    // For code that builds its own pointer record to ray cast with (the system is not needed).
    explicit PointerEventData(EventSystem* eventSystem) { (void)eventSystem; }

    Vector2 position;      // where the pointer is, in screen pixels (bottom-left origin)
    Vector2 delta;         // movement since the last event
    Vector2 pressPosition; // where it went down
    Vector2 scrollDelta;   // wheel movement of a scroll event (y positive away from the user)
    InputButton button = InputButton::Left; // the button this pointer stands for
    int clickCount = 0;                     // clicks in quick succession (2 for a double click)
    float clickTime = 0.0f;                 // real time of the last click
    int pointerId = -1;                     // -1 the mouse (-2, -3 its right and middle buttons), 0.. fingers
    RaycastResult pointerCurrentRaycast;    // the top-most hit under the pointer now
    RaycastResult pointerPressRaycast;      // the hit when it went down
    Ref<GameObject> pointerEnter;           // the object the pointer is over
    Ref<GameObject> pointerPress;           // the object that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;        // the object hit at the press, handler or not
    Ref<GameObject> lastPress;              // the object pressed before
    Ref<GameObject> pointerDrag;            // the object receiving drag events
    std::vector<Ref<GameObject>> hovered;   // every object the pointer is inside (enter sent, exit not yet)
    bool eligibleForClick = false;          // a release now would click
    bool dragging = false;                  // a drag has begun
    bool useDragThreshold = true;           // drags start only past the event system's threshold
    bool used = false;                      // a handler marked the event as dealt with

    // Marks the event as used.
    void Use() { used = true; }
    // Clears the used mark (the event system does before each delivery).
    void Reset() { used = false; }
    // True while the pointer moved since its last event.
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    // True for a scroll event.
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    // The camera of the canvas under the pointer (null for screen-space canvases).
    Camera* enterEventCamera() const;
    // The camera of the canvas where the press happened.
    Camera* pressEventCamera() const;
};

} // namespace engine
