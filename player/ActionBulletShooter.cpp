/*
 * Picks the shooter in play from whether the level has a live gun registered, and switches a
 * camera object's audio listener, ignoring a null holder or one without a listener.
 */
#include "player/ActionBulletShooter.h"

#include "engine/audio/AudioListener.h"
#include "levels/GamePlayManager.h"
#include "player/Gun.h"

engine::Ref<ActionBulletShooter> ActionBulletShooter::MachineGunFirer;

ActionBulletShooter* ActionBulletShooter::Current() {
    KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance();
    if (level != nullptr && !level->PlayerGun) {
        // With no rig registered, this falls through to the live gun.
        if (ActionBulletShooter* firer = MachineGunFirer.get()) {
            return firer;
        }
    }
    return Gun::Instance.get();
}

void ActionBulletShooter::SetEar(engine::Component* holder, bool on) {
    if (holder == nullptr) {
        return;
    }
    if (auto* ear = holder->GetComponent<engine::AudioListener>()) {
        ear->SetEnabled(on);
    }
}
