/*
 * Holds an on/off value and sends its changes through one private routine that asks the group,
 * tints the graphic and calls the listeners, in that order. Enabling and disabling put the toggle
 * in its group's list and take it out, so a disabled one no longer counts there.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle() = default;
Toggle::~Toggle() = default;

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Also ends the round trip with the group: NotifyToggleOn calls back into the other toggles,
    // and those already off return here.
    if (isOn_ == on) {
        return;
    }
    // Stored before the group is asked, because AnyTogglesOn reads this value through the group's
    // list.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g != nullptr && g->isActiveAndEnabled() && IsActive()) {
        // The group decides: turning one on turns the rest off, and the last one cannot go off
        // unless the group allows it.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) {
        old->UnregisterToggle(this);
    }
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(this);
        if (isOn_) {
            group->NotifyToggleOn(this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect();
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic_.get()) {
        // Only the alpha changes, so the graphic stays enabled while hidden.
        g->SetTint(Color(1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f));
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) {
        g->UnregisterToggle(this);
    }
    Selectable::OnDisable();
}

} // namespace engine
