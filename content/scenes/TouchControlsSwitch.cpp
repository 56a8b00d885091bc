/*
 * Shows or withdraws the on-screen controls by comparing the canvas state with the last one seen,
 * so it acts on changes only.
 */
#include "content/scenes/TouchControlsSwitch.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"

namespace hunt::content::scenes {

void TouchControlsSwitch::OnEnable() {
    // An unset canvas counts as switched on. Storing the state here keeps the next Update from
    // repeating the offer.
    canvasOn_ = !canvas || canvas->enabled();
    if (canvasOn_) {
        Offer();
    }
}

void TouchControlsSwitch::Update() {
    bool on = !canvas || canvas->enabled();
    if (on == canvasOn_) {
        return;
    }
    canvasOn_ = on;
    if (on) {
        Offer();
    } else {
        Withdraw();
    }
}

void TouchControlsSwitch::OnDisable() {
    Withdraw();
}

void TouchControlsSwitch::Offer() {
    auto* controls = engine::Engine::current().Find<engine::TouchControls>();
    if (controls == nullptr) {
        return;
    }
    // `wasShown_` brings the controls back after a withdrawal even when no finger is down at that
    // moment.
    if (engine::Application::isMobilePlatform() || engine::Input::touchCount() > 0 || controls->visible() ||
        wasShown_) {
        controls->SetVisible(true);
    }
}

void TouchControlsSwitch::Withdraw() {
    auto* controls = engine::Engine::current().Find<engine::TouchControls>();
    if (controls != nullptr && controls->visible()) {
        // Set only when the controls were really showing, and never cleared afterwards.
        wasShown_ = true;
        controls->SetVisible(false);
    }
}

} // namespace hunt::content::scenes
