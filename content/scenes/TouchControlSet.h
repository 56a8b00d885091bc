#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace hunt::content::scenes {

// One set of on-screen controls that a kind of level adds to the always-present look, fire and
// reload: shown while its object is active in the scene, hidden while it is not.
class TouchControlSet : public engine::Behaviour {
public:
    // The touch controls this set adds, by name ("Move", "Jump", "Zoom", ...).
    std::vector<std::string> controls;

    // Hides every control that a set may add, so that only the active sets bring theirs back.
    static void HideOptionalControls(const std::vector<std::string>& names);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on) const;
};

} // namespace hunt::content::scenes
