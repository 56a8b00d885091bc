#include "content/scenes/TouchControlsSwitch.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"

namespace hunt::content::scenes {

void TouchControlsSwitch::OnEnable() {
    auto* controls = engine::Engine::current().Find<engine::TouchControls>();
    if (controls == nullptr) {
        return;
    }
    if (engine::Application::isMobilePlatform() || engine::Input::touchCount() > 0 || controls->visible()) {
        controls->SetVisible(true);
    }
}

void TouchControlsSwitch::OnDisable() {
    auto* controls = engine::Engine::current().Find<engine::TouchControls>();
    if (controls != nullptr && controls->visible()) {
        controls->SetVisible(false);
    }
}

} // namespace hunt::content::scenes
