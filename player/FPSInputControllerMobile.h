#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "player/TouchScreenVal.h"

namespace KorvelScripts {
class SO_MainManager;
}

class FPSController;
class GunHanddle;

// An input mapper for a rig driven by four drawn touch pads (move, aim, shoot, zoom) instead of the
// touch-controls package; it draws the pads itself.
class FPSInputControllerMobile : public engine::Behaviour {
public:
    // The rig's weapon switcher and first-person controller, taken from the same object at creation.
    engine::Ref<GunHanddle> gunHanddle;
    engine::Ref<FPSController> FPSmotor;
    // The four pads.
    TouchScreenVal touchMove;
    TouchScreenVal touchAim;
    TouchScreenVal touchShoot;
    TouchScreenVal touchZoom;
    // Look degrees per pixel of aim drag.
    float TouchSensMult = 0.05f;
    // The global state, taken at the first frame.
    engine::Ref<KorvelScripts::SO_MainManager> soMM;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
};
