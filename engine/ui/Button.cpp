/*
 * Passes a pointer click on to the listeners only for the left button on an active, interactable
 * control.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

Button::Button() = default;
Button::~Button() = default;

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    onClick_.Invoke();
}

} // namespace engine
