#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <string_view>
#include <vector>

namespace engine {

// What happened to a pointer.
enum class PointerAction { Down, Up, Move };

// The UI's event service: takes pointer input (from the input module, or tests), finds what is
// under each pointer through the canvases' ray casters and delivers pointer down, up, click, enter,
// exit, drag and scroll events to the handler interfaces of IEventSystemHandler.h, each to the hit
// object or its nearest ancestor that handles it. It also keeps the selected object, which gets
// keyboard text when it is a focused input field.
//
// Pointer ids: -1 is the mouse (its left button), -2 and -3 its right and middle buttons; 0 and up
// are fingers, which leave every object when they lift.
class EventSystem : public Subsystem {
public:
    // One pointer change of this frame, for the immediate-mode GUI.
    struct PointerTransition {
        int pointerId = -1;     // which pointer
        PointerAction action{}; // down, up or move
        Vector2 position;       // where it happened
        Vector2 pressPosition;  // where that pointer went down
    };

    EventSystem();
    ~EventSystem() override;

    // Each frame, pointers that stay still see what is under them now (UI that moved, showed or hid).
    void OnFrameBegin() override;
    // After the GUI pass, forgets this frame's pointer changes.
    void OnPostRender() override;

    // The current engine's event system (never null while an engine runs).
    static EventSystem* current();

    // Feeds a pointer change at `position` (screen pixels, bottom-left origin). Events go out at once.
    void InjectPointer(int pointerId, const Vector2& position, PointerAction action);
    // Feeds a wheel turn at `position` (y positive away from the user).
    void InjectScroll(int pointerId, const Vector2& position, const Vector2& scrollDelta);
    // Types text into the focused input field, if any.
    void SubmitText(std::string_view text);
    // Sends an editing key (backspace, delete, arrows, return, escape) to the focused input field.
    void ProcessKey(KeyCode key);

    // Every UI object under the pointer's position, top-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // True when the pointer (the mouse by default) is over a UI object that pointers can hit.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // The selected object (a pressed control, a focused input field), or null.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Selects an object (null clears): the old one gets its deselect event, the new one its select.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, PointerEventData& eventData);

    // Pixels a pressed pointer must move before a drag begins.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    // The state of a pointer the system knows, or null.
    const PointerEventData* pointerData(int pointerId) const;
    // This frame's pointer changes, oldest first.
    const std::vector<PointerTransition>& frameTransitions() const { return transitions_; }

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
    };

    PointerState& StateFor(int pointerId, const Vector2& position);
    void Hover(PointerEventData& data, GameObject* target);
    void Press(PointerEventData& data, GameObject* over);
    void Release(PointerEventData& data, GameObject* over);
    void Drag(PointerEventData& data);
    void DeselectIfSelectionChanged(GameObject* over, PointerEventData& data);

    std::map<int, PointerState> pointers_;
    std::vector<PointerTransition> transitions_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int pixelDragThreshold_ = 10;
};

} // namespace engine
