/*
 * Creates the primary weapon's rig at this object and registers it with the level orchestrator.
 * FncStart reads the weapon id, SpawnPlayer turns it into a prefab and SpawnRig instantiates it,
 * so a caller that already has a prefab can enter at the last step.
 */
#include "player/PlayerSpawnPoint.h"

#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "player/PlayerHandler.h"
#include "player/machinegun.h"

using KorvelScripts::GamePlayManager;
using KorvelScripts::SO_MainManager;

void PlayerSpawnPoint::FncStart() {
    engine::Ref<SO_MainManager> mainManager = SO_MainManager::Instance();
    SpawnPlayer(mainManager->SOs.Weapons->PrimaryWeaponId());
}

void PlayerSpawnPoint::SpawnPlayer(int plrId) {
    engine::Ref<SO_MainManager> mainManager = SO_MainManager::Instance();
    SpawnRig(mainManager->SOs.Weapons->SoWeapons.at(plrId)->GoPlayerWeapon);
}

void PlayerSpawnPoint::SpawnRig(const engine::Prefab& prefab) {
    // The offset is added in world axes and not turned by the point's rotation; with the default,
    // a point at height 2 gives a rig at 3.5.
    engine::GameObject* rig =
        Instantiate(prefab, transform()->position() + positionOffset, transform()->rotation());
    engine::Ref<engine::GameObject> copy = rig;
    GamePlayManager::instance->PlayerGo = copy;
    engine::Ref<PlayerHandler> handler = copy->GetComponent<PlayerHandler>();
    GamePlayManager::instance->PlayerMachineGun = handler->GetMachineScript();
    player = copy->transform();
}
