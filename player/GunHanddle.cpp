/*
 * Keeps one gun of the rig in use and hands the player's requests to it. Start gathers the guns,
 * gives them the view camera and makes the first choice; later changes all end in SwitchGun(int),
 * which sets GunIndex and CurrentGun together. The request methods do nothing while CurrentGun is
 * empty. GunIndex is static and outlives the rig, so Start has to decide whether the old value
 * still counts.
 */
#include "player/GunHanddle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "levels/GamePlayManager.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/PlayerHandler.h"
#include "ui/UiGamePlay.h"

#include <exception>

using KorvelScripts::GamePlayManager;

int GunHanddle::GunIndex = 0;

void GunHanddle::Awake() {
    if (!playerHandlerRef) {
        playerHandlerRef = GetComponent<PlayerHandler>();
    }
}

void GunHanddle::Start() {
    // A list filled beforehand is kept as it is, and its order decides which gun is 0 and which is
    // 1.
    if (Guns.empty()) {
        for (Gun* gun : GetComponentsInChildren<Gun>(true)) {
            Guns.emplace_back(gun);
        }
    }
    for (const engine::Ref<Gun>& gun : Guns) {
        if (!gun) {
            continue;
        }
        if (FPScamera) {
            gun->NormalCamera = FPScamera;
        }
        gun->fovTemp = FPScamera->fieldOfView();
    }
    if (KorvelScripts::UiGamePlay::isCrossbowEnabled) {
        SwitchGun(GunIndex); // a new rig keeps the rewarded crossbow
    } else {
        // Without the reward, a 1 left by an earlier rig would start this one on its second gun.
        GunIndex = 0;
        SwitchGun(0);
    }
    GamePlayManager& orchestrator = *GamePlayManager::instance;
    orchestrator.FpsCamera = FPScamera;
    orchestrator.GunCamera = GunCamera;
    orchestrator.PlayerGunHandle = this;
}

void GunHanddle::Shoot() {
    GamePlayManager* orchestrator = GamePlayManager::Instance();
    if (CurrentGun && orchestrator != nullptr && orchestrator->PlayerGun) {
        CurrentGun->Shoot();
    }
}

void GunHanddle::Zoom() {
    if (Gun* gun = CurrentGun.get()) {
        gun->Zoom();
    }
}

void GunHanddle::ZoomToggle() {
    if (Gun* gun = CurrentGun.get()) {
        gun->ZoomToggle();
    }
}

void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* gun = CurrentGun.get()) {
        gun->ZoomDelta(delta);
    }
}

void GunHanddle::Reload() {
    if (Gun* gun = CurrentGun.get()) {
        gun->Reload();
    }
}

void GunHanddle::SwitchGun() {
    try {
        // With two guns, index 1 gives 2 and wraps to 0; a rig with one gun selects the same gun
        // again.
        int next = GunIndex + 1;
        if (next >= static_cast<int>(Guns.size())) {
            next = 0;
        }
        SwitchGun(next);
    } catch (const std::exception& error) {
        if (engine::Log::isDebugBuild()) {
            engine::Log::Warningf("GunHanddle: switching guns failed: {}", error.what());
        }
    }
}

void GunHanddle::SwitchGun(int index) {
    int count = static_cast<int>(Guns.size());
    if (index < 0 || index >= count) {
        // The shared index may come from a rig with more guns (the crossbow of an earlier level): a
        // rig without that gun takes its first one, so it always has a gun to fire.
        index = 0;
    }
    // Everything is hidden first, so the gun shown before need not be known.
    for (const engine::Ref<Gun>& gun : Guns) {
        if (gun) {
            Hide(gun->gameObject(), false);
        }
    }
    if (count > 0) {
        // The corrected index is stored: asking a one-gun rig for gun 1 leaves 0 here for later
        // rigs too.
        GunIndex = index;
        CurrentGun = Guns.at(static_cast<std::size_t>(index))->gameObject()->GetComponent<Gun>();
        Hide(CurrentGun->gameObject(), true);
    }
    if (count >= 2) {
        bool primary = index == 0;
        Guns.at(0)->SetEnabled(primary);
        Guns.at(1)->SetEnabled(!primary);
    }
    // A gun put away stops running its frame, so it would keep its zoom (and, switched back to,
    // zoom again at once): the gun switched away from drops it.
    for (const engine::Ref<Gun>& gun : Guns) {
        if (gun && gun != CurrentGun) {
            gun->Zooming = false;
        }
    }
}

// Only renderers change here; whether a gun runs its frame is set apart, by SetEnabled in
// SwitchGun.
void GunHanddle::Hide(engine::GameObject* object, bool show) {
    if (object == nullptr) {
        return;
    }
    for (engine::MeshRenderer* renderer : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderer->SetEnabled(show);
    }
    for (engine::LineRenderer* renderer : object->GetComponentsInChildren<engine::LineRenderer>(true)) {
        renderer->SetEnabled(show);
    }
}

void GunHanddle::HoldBreath(int noiseMult) {
    if (Gun* gun = CurrentGun.get()) {
        gun->FPSmotor->breathHolderValtarget = static_cast<float>(noiseMult);
    }
}

void GunHanddle::SwitchToCrossBow() {
    // SwitchGun writes the index again, so this value lasts only when the rig has no guns.
    GunIndex = 1;
    SwitchGun(1);
    UpdateGun();
}

void GunHanddle::SwitchToGun() {
    GunIndex = 0;
    SwitchGun(0);
    UpdateGun();
}

// Must follow the switch, since it passes on whatever CurrentGun is by then. Plain switching
// through SwitchGun does not call it.
void GunHanddle::UpdateGun() {
    playerHandlerRef->UpdateSGun(CurrentGun.get());
}
