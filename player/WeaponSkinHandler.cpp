/*
 * Fetches the global state on a skin change and ignores both ids.
 */
#include "player/WeaponSkinHandler.h"

#include "framework/SO_MainManager.h"

void WeaponSkinHandler::ChangeSkin(int weaponId, int skinId) {
    (void)weaponId;
    (void)skinId;
    soMainManager = KorvelScripts::SO_MainManager::Instance();
}
