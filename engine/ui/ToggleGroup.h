#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup final : public Behaviour {
public:
    ToggleGroup();
    ~ToggleGroup() override;

    // Whether every toggle may be off at once.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow);

    // Turns every toggle but `toggle` off (with their value-changed calls when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // True when a toggle of the group is on.
    bool AnyTogglesOn() const;
    // The toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Toggles in the group, in the order they joined.
    std::vector<Toggle*> toggles() const;

    // Called by toggles as they join and leave.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Makes the group obey its rule: one toggle on when switching off is not allowed, never two.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

} // namespace engine
