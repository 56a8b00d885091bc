/*
 * Tracks how a control is being used and tints its target graphic to match. Event handlers only
 * set flags and then call UpdateState, which derives one state from them and repaints if it
 * differs from the one last shown. Clearing stateShown_ forces that repaint, which is needed
 * whenever the colours, the graphic or the transition change while the state stays the same.
 * Selection is requested from the EventSystem, while hasSelection_ changes in OnSelect, OnDeselect
 * and OnDisable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Selectable::Selectable() = default;
Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // A control that can no longer be used gives up the selection if it holds it.
    if (!interactable_ && EventSystem::current()->currentSelectedGameObject() == gameObject()) {
        EventSystem::current()->SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    stateShown_ = false;
    UpdateState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    stateShown_ = false;
    UpdateState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    stateShown_ = false;
    UpdateState();
}

// Null when there is no target graphic or when it is not an Image.
Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic_.get());
}

// Both the control's own switch and the canvas groups must allow it.
bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupInteractable(gameObject());
}

// The order of the tests is the priority: a disabled control shows Disabled even while held, and a
// selected one shows Selected even under the pointer. Pressed needs the pointer inside, so
// dragging off a held, selected control shows Selected, and coming back shows Pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_ && pointerInside_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (pointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (IsInteractable()) {
        EventSystem::current()->SetSelectedGameObject(gameObject());
    }
}

void Selectable::DoStateTransition(SelectionState state) {
    Graphic* target = targetGraphic_.get();
    if (target == nullptr || transition_ != Transition::ColorTint) {
        return;
    }
    Color color = colors_.normalColor;
    switch (state) {
    case SelectionState::Normal:
        color = colors_.normalColor;
        break;
    case SelectionState::Highlighted:
        color = colors_.highlightedColor;
        break;
    case SelectionState::Pressed:
        color = colors_.pressedColor;
        break;
    case SelectionState::Selected:
        color = colors_.selectedColor;
        break;
    case SelectionState::Disabled:
        color = colors_.disabledColor;
        break;
    }
    // The multiplier scales the chosen colour in every state, so it can brighten or dim the whole
    // set at once.
    target->SetTint(color * colors_.colorMultiplier);
}

// The state is recorded even when DoStateTransition has nothing to tint, which is why a graphic
// assigned later must clear stateShown_ to get its colour.
void Selectable::UpdateState() {
    SelectionState state = currentSelectionState();
    if (!stateShown_ || state != shown_) {
        shown_ = state;
        stateShown_ = true;
        DoStateTransition(state);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (IsInteractable()) {
        EventSystem::current()->SetSelectedGameObject(gameObject(), eventData);
    }
    // Set even when the control is not interactable. Disabled hides it, but if the control becomes
    // usable while still held, it shows as Pressed.
    pointerDown_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    pointerDown_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    pointerInside_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    pointerInside_ = false;
    UpdateState();
}

void Selectable::OnSelect(PointerEventData& eventData) {
    (void)eventData;
    hasSelection_ = true;
    UpdateState();
}

void Selectable::OnDeselect(PointerEventData& eventData) {
    (void)eventData;
    hasSelection_ = false;
    UpdateState();
}

void Selectable::Awake() {
    RectTransform::Require(gameObject());
    // A graphic assigned earlier is kept; the object's own one is only the fallback.
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    // OnDisable turned the tint white, so the state must be painted again even if it is the same
    // as before.
    stateShown_ = false;
    UpdateState();
}

// Drops the pointer and selection flags, so the control does not come back looking pressed,
// selected or highlighted from before it was disabled.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    stateShown_ = false;
    if (Graphic* target = targetGraphic_.get(); target != nullptr && transition_ == Transition::ColorTint) {
        target->SetTint(Color::white);
    }
}

void Selectable::LateUpdate() {
    // A canvas group can change interactability without calling a setter here, so the state is
    // checked each time. This repaints only on a difference.
    UpdateState();
}

} // namespace engine
