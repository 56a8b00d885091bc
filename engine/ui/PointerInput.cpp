/*
 * Turns the input service's state into event system calls once per frame, in a fixed order: mouse
 * move, mouse buttons, wheel, touches, editing keys. Typed text takes a second path, from SDL text
 * events straight to the event system. Both paths look up the current event system afresh and drop
 * the input when there is none.
 */
#include "engine/ui/PointerInput.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr KeyCode kEditingKeys[] = {KeyCode::Backspace, KeyCode::Delete,    KeyCode::Return,
                                    KeyCode::Escape,    KeyCode::LeftArrow, KeyCode::RightArrow,
                                    KeyCode::UpArrow,   KeyCode::DownArrow};

} // namespace

void PointerInput::OnFrameBegin() {
    EventSystem* events = EventSystem::current();
    // lastMouse_ keeps its old value here, so a move made meanwhile is still reported once there
    // is an event system.
    if (events == nullptr) {
        return;
    }
    Vector3 m = Input::mousePosition();
    Vector2 mouse{m.x, m.y};
    // The move goes out before the buttons, so a press arrives at a position already reported.
    if (mouse != lastMouse_) {
        events->InjectPointer(-1, mouse, PointerAction::Move);
        lastMouse_ = mouse;
    }
    // Mouse buttons 0, 1 and 2 are the event system's pointers -1, -2 and -3.
    for (int button = 0; button < 3; ++button) {
        if (Input::GetMouseButtonDown(button)) {
            events->InjectPointer(-1 - button, mouse, PointerAction::Down);
        }
        // Not an else branch: when one frame reports both, Down is sent and then Up.
        if (Input::GetMouseButtonUp(button)) {
            events->InjectPointer(-1 - button, mouse, PointerAction::Up);
        }
    }
    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll != Vector2::zero) {
        events->InjectScroll(-1, mouse, scroll);
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        switch (t.phase) {
        case TouchPhase::Began:
            events->InjectPointer(t.fingerId, t.position, PointerAction::Down);
            break;
        case TouchPhase::Moved:
            events->InjectPointer(t.fingerId, t.position, PointerAction::Move);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            events->InjectPointer(t.fingerId, t.position, PointerAction::Up);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    for (KeyCode key : kEditingKeys) {
        if (Input::GetKeyDown(key)) {
            events->ProcessKey(key);
        }
    }
}

void PointerInput::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        if (EventSystem* events = EventSystem::current()) {
            events->SubmitText(event.text.text);
        }
    }
}

} // namespace engine
