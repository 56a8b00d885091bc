#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Component;
} // namespace engine

// A weapon that hands its decisive shot to a bullet camera and that the bullet camera gives back at
// its end: the live gun, and the machine-gun rig's fire component.
class ActionBulletShooter : public engine::Behaviour {
public:
    // The machine-gun rig's fire component, which registers itself here when it wakes; none without
    // a machine-gun rig.
    static engine::Ref<ActionBulletShooter> MachineGunFirer;

    // The shooter a bullet gives back when it was told of none: on a rig that registered no live gun
    // with the level (a machine-gun rig) the machine-gun rig's fire component, otherwise the live gun.
    static ActionBulletShooter* Current();
    // Switches the audio listener on the object of `holder` (a camera), when there is one.
    static void SetEar(engine::Component* holder, bool on);

    // The shooter's own view camera, whose ear gives way to the bullet camera's.
    virtual engine::Camera* ShooterView() const = 0;
    // Disarms the bullet-camera branch and lets the frozen creature go.
    virtual void ReleaseActionTarget() = 0;
    // Gives the player the shooter back: its ear, input and view on, the bullet-camera branch off.
    virtual void RestoreAfterActionBullet() = 0;
};
