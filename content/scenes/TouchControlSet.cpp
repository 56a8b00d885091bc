/*
 * Switches named touch controls on and off as sets become active. HideOptionalControls has to run
 * before the sets are enabled, or it would hide what they have just shown.
 */
#include "content/scenes/TouchControlSet.h"

#include "engine/core/Engine.h"
#include "engine/input/TouchControls.h"

namespace hunt::content::scenes {
namespace {

void SetVisible(const std::vector<std::string>& names, bool on) {
    // Without a TouchControls system the call does nothing.
    if (auto* touch = engine::Engine::current().Find<engine::TouchControls>()) {
        for (const std::string& name : names) {
            touch->SetControlVisible(name, on);
        }
    }
}

} // namespace

void TouchControlSet::HideOptionalControls(const std::vector<std::string>& names) {
    SetVisible(names, false);
}

void TouchControlSet::OnEnable() {
    Show(true);
}

void TouchControlSet::OnDisable() {
    Show(false);
}

void TouchControlSet::Show(bool on) const {
    SetVisible(controls, on);
}

} // namespace hunt::content::scenes
