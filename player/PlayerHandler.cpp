/*
 * Keeps the level orchestrator's references to the rig current. Start and UpdateSGun both go
 * through Register, which writes the rig object and one of its two weapon references, and
 * OnDestroy empties them. The getters fill the weapon fields on demand, but Register reads those
 * fields directly, so a weapon neither assigned nor looked up by then is passed on as an empty
 * reference.
 */
#include "player/PlayerHandler.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/AudioManager.h"
#include "levels/GamePlayManager.h"
#include "player/Gun.h"
#include "player/machinegun.h"
#include "ui/UiGamePlay.h"

using KorvelScripts::GamePlayManager;

Gun* PlayerHandler::GetGunScript() {
    if (!sGun) {
        sGun = GetComponentInChildren<Gun>();
    }
    return sGun.get();
}

machinegun* PlayerHandler::GetMachineScript() {
    if (!MachineGun) {
        MachineGun = GetComponentInChildren<machinegun>();
    }
    return MachineGun.get();
}

void PlayerHandler::Start() {
    Register();
}

void PlayerHandler::Register() {
    gamePlayManager = GamePlayManager::instance;
    GamePlayManager* orchestrator = gamePlayManager.get();
    if (orchestrator == nullptr) {
        return; // a scene without level flow
    }
    orchestrator->PlayerGo = gameObject();
    // The gun wins when both fields are set. The branch not taken leaves the orchestrator's other
    // weapon reference as it was.
    if (sGun) {
        orchestrator->PlayerGun = sGun;
    } else {
        orchestrator->PlayerMachineGun = MachineGun;
    }
}

void PlayerHandler::OnDestroy() {
    if (GamePlayManager* orchestrator = gamePlayManager.get()) {
        // All three are emptied, whichever weapon Register wrote.
        orchestrator->PlayerGo.reset();
        orchestrator->PlayerGun.reset();
        orchestrator->PlayerMachineGun.reset();
    }
}

void PlayerHandler::UpdateSGun(Gun* curr) {
    sGun = curr;
    Register();
}

void PlayerHandler::PlayerDiedShowTPBody() {
    KorvelScripts::UiGamePlay::instance->HideAllUI();
    KorvelScripts::AudioManager::instance->PlaySfxOtherOneShot(playerDeathFx.get());
    fpsCamera->SetEnabled(false);
    weaponCamera->SetEnabled(false);
    tPPlayer->SetActive(true);
}
