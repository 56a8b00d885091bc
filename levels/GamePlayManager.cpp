#include "levels/GamePlayManager.h"

namespace KorvelScripts {

engine::Ref<GamePlayManager> GamePlayManager::instance;

GamePlayManager::GamePlayManager() {
    instance = this;
}

void GamePlayManager::ToggleFpsAndGunCamera(bool isOn) {
    if (FpsCamera) {
        FpsCamera->SetEnabled(isOn);
    }
    if (GunCamera) {
        GunCamera->SetEnabled(isOn);
    }
}

} // namespace KorvelScripts
