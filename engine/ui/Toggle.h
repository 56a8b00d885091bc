#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it; its `graphic` (the check mark) shows only while it is on. In
// a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle();
    ~Toggle() override;

    // Whether it is on.
    bool isOn() const { return isOn_; }
    // Switches it, telling the group and `onValueChanged` when the value changes.
    void SetIsOn(bool on);
    // Switches it without calling `onValueChanged` (the group still keeps its rule).
    void SetIsOnWithoutNotify(bool on);
    // Listeners called with the new value.
    EventList<bool>& onValueChanged() { return onValueChanged_; }
    // The group it belongs to, or null.
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);
    // The graphic shown while on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void PlayEffect();

    EventList<bool> onValueChanged_;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    bool isOn_ = true;
};

} // namespace engine
