/*
 * Creates the rig for the selected level and hands it to the level orchestrator. FncStart compares
 * this spawner's level set with the selected one, then either deactivates its object or passes the
 * primary weapon id and the level index to SpawnPlayer, which uses them to index the weapon list
 * and the transform's children.
 */
#include "player/PlayerSpawnHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "player/Gun.h"
#include "player/PlayerHandler.h"

using KorvelScripts::GamePlayManager;
using KorvelScripts::SO_MainManager;

void PlayerSpawnHandler::FncStart() {
    engine::Ref<SO_MainManager> mainManager = SO_MainManager::Instance();
    if (!(mySoLevels == mainManager->SelectedSoLevels)) {
        gameObject()->SetActive(false);
        return;
    }
    SpawnPlayer(mainManager->SOs.Weapons->PrimaryWeaponId(),
                mainManager->SelectedSoLevels->CheckedSelectedLevelIndex());
}

void PlayerSpawnHandler::SpawnPlayer(int plrId, int spawnPointId) {
    engine::Ref<SO_MainManager> mainManager = SO_MainManager::Instance();
    const engine::Ref<KorvelScripts::SO_Weapon>& weapon =
        mainManager->SOs.Weapons->SoWeapons.at(static_cast<std::size_t>(plrId));
    // Child order is level order: index 2 picks the third child, so reordering the children
    // reassigns the spawn points.
    engine::Transform* point = transform()->GetChild(spawnPointId);
    engine::Ref<engine::GameObject> copy =
        Instantiate(weapon->GoPlayerWeapon, point->position() + positionOffset, point->rotation());
    GamePlayManager::instance->PlayerGo = copy;
    // GetGunScript searches the rig right here if its gun field is empty, so the orchestrator does
    // not depend on the rig's Start for it.
    GamePlayManager::instance->PlayerGun = copy->GetComponent<PlayerHandler>()->GetGunScript();
    player = copy->transform();
}
