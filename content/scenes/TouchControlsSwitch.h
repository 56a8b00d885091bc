#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

namespace hunt::content::scenes {

// The touch-controls rig of the gameplay scene: while its object is active and its canvas enabled the
// on-screen controls are offered (on phones, or once the screen has been touched), and hidden
// otherwise. The HUD switches the canvas off while a bullet camera runs.
class TouchControlsSwitch : public engine::Behaviour {
public:
    // The rig's canvas (the HUD's touch-controls canvas).
    engine::Ref<engine::Canvas> canvas;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Offer();
    void Withdraw();

    bool canvasOn_ = true;
    // The controls were showing when they were last withdrawn.
    bool wasShown_ = false;
};

} // namespace hunt::content::scenes
