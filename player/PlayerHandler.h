#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Camera;
class GameObject;
} // namespace engine

namespace KorvelScripts {
class GamePlayManager;
}

class Gun;
class machinegun;

// The player rig's root component: it registers the rig and its gun (or machine gun) with the level
// orchestrator, clears that registration when the rig goes, registers again when the weapon switcher
// changes gun, and shows the third-person body when the player dies.
class PlayerHandler : public engine::Behaviour {
public:
    // The rig's gun (sniper and shotgun rigs).
    engine::Ref<Gun> sGun;
    // The rig's machine gun (machine-gun rigs).
    engine::Ref<machinegun> MachineGun;
    // The weapon's body, for easy access.
    engine::Ref<engine::GameObject> weaponBody;
    // The orchestrator found at the first frame.
    engine::Ref<KorvelScripts::GamePlayManager> gamePlayManager;
    // The view and weapon cameras, switched off at death.
    engine::Ref<engine::Camera> fpsCamera;
    engine::Ref<engine::Camera> weaponCamera;
    // The third-person body, inactive until death.
    engine::Ref<engine::GameObject> tPPlayer;
    // Played at death.
    engine::Ref<engine::AudioClip> playerDeathFx;

    // `sGun`, filled once with the first gun under the rig when empty.
    Gun* GetGunScript();
    // `MachineGun`, filled once with the first machine gun under the rig when empty.
    machinegun* GetMachineScript();
    // Makes `curr` the rig's gun and registers the rig again.
    void UpdateSGun(Gun* curr);
    // The death view: HUD hidden, the death sound, the cameras off and the third-person body shown.
    void PlayerDiedShowTPBody();

    void Start() override;
    void OnDestroy() override;

private:
    // Registers the rig and its gun or machine gun with the orchestrator, when there is one.
    void Register();
};
