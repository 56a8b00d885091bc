#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// The first-person controller on the root of every player rig: look, recoil, scope sway, camera bob
// and move input. The gun writes its recoil, scope sensitivity, sway switch and camera roll here and
// reads back the turn rate and move direction for the weapon's sway.
class FPSController : public engine::Behaviour {
public:
    // The weapon-view camera that HideGun switches.
    engine::Ref<engine::Camera> GunView;
    // Per-axis look multipliers, rewritten each frame by the gun.
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    // Scope sway on; the gun sets it while zoomed.
    bool Noise = false;
    // Pitch kick in degrees; the gun writes its recoil here.
    float stunY = 0.0f;
    // The last move input; the weapon leans into sideways movement.
    engine::Vector3 direction;
    // Change of the view camera's world Euler angles in the last frame (degrees); the weapon lags
    // behind it.
    engine::Vector3 rotationDif;
    // Extra Euler rotation of the view camera (degrees), set by the gun while chambering zoomed.
    engine::Vector3 localCameraRotationOffset;

    // Shows or hides the weapon-view camera when there is one.
    void HideGun(bool visible);
};
