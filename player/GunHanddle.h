#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class Gun;
class PlayerHandler;

// The rig's weapon switcher: it holds the rig's guns (the primary weapon first, the crossbow second),
// shows and enables only the one in use, forwards the gun requests to it and registers itself and
// the rig's two cameras with the level orchestrator. The input mapper and the duel's rival call it.
class GunHanddle : public engine::Behaviour {
public:
    // Index of the gun in use, shared by every rig and kept from level to level.
    static int GunIndex;

    // The first-person view camera; every gun zooms and aims with it.
    engine::Ref<engine::Camera> FPScamera;
    // The camera that draws the weapon.
    engine::Ref<engine::Camera> GunCamera;
    // The rig's guns: the primary weapon, then the crossbow. Filled with every gun under the rig at
    // the first frame when left empty.
    std::vector<engine::Ref<Gun>> Guns;
    // The gun in use.
    engine::Ref<Gun> CurrentGun;
    // The rig's registration with the orchestrator; the one on the same object when not set.
    engine::Ref<PlayerHandler> playerHandlerRef;

    // Fires the gun in use, only while the orchestrator knows the rig's live gun.
    void Shoot();
    // Toggles the zoom of the gun in use.
    void Zoom();
    // The next zoom level of the gun in use, off after the last.
    void ZoomToggle();
    // One zoom level up (positive `delta`) or down.
    void ZoomAdjust(int delta);
    // Reloads the gun in use.
    void Reload();
    // Switches to the next gun, back to the first after the last.
    void SwitchGun();
    // Switches to gun `index`; an index beyond the rig's guns selects the first gun.
    void SwitchGun(int index);
    // Switches every renderer under `object` on (`show`) or off.
    void Hide(engine::GameObject* object, bool show);
    // Sets the breath target of the gun's controller (0 holds the breath).
    void HoldBreath(int noiseMult);
    // The crossbow reward: the crossbow becomes the gun in use and is registered.
    void SwitchToCrossBow();
    // The primary weapon's reward: the primary gun becomes the gun in use and is registered.
    void SwitchToGun();
    // Registers the gun in use with the orchestrator again.
    void UpdateGun();

    void Awake() override;
    void Start() override;
};
