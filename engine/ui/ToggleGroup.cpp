/*
 * Keeps a list of references to toggles and enforces the single choice by calling their setters,
 * which in turn call back into the group. A toggle stores its new value before it notifies, so the
 * others find one already on and may go off. Queries go through a filtered copy of the list, which
 * leaves out destroyed toggles.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ToggleGroup::ToggleGroup() = default;
ToggleGroup::~ToggleGroup() = default;

void ToggleGroup::SetAllowSwitchOff(bool allow) {
    allowSwitchOff_ = allow;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_) {
        if (Toggle* toggle = t.get()) {
            out.push_back(toggle);
        }
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Entries of destroyed toggles are dropped on each join, so the list does not grow with them.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (toggle != nullptr && std::none_of(toggles_.begin(), toggles_.end(),
                                          [toggle](const Ref<Toggle>& t) { return t.get() == toggle; })) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Loops over a copy, because a value-changed listener may register or unregister toggles
    // meanwhile.
    for (Toggle* other : toggles()) {
        if (other == toggle) {
            continue;
        }
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff_;
    // Without this, Toggle::Set would find no other toggle on and turn the last one back on. The
    // caller's setting is restored after the loop.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) {
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    auto all = toggles();
    // With nothing on, the toggle that joined first is chosen.
    if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
        all.front()->SetIsOn(true);
        NotifyToggleOn(all.front());
    }
    auto on = ActiveToggles();
    if (on.size() > 1) {
        // With the second and third toggles on, the second stays on because it joined earlier.
        NotifyToggleOn(GetFirstActiveToggle());
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

} // namespace engine
