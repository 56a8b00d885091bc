/*
 * Latches the first collider tagged "Target" that enters, plays the "Fall" clip if there is an
 * Animation, and reports the failure to the level flow through a delayed call.
 */
#include "classic/DeerTriggered.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "levels/GamePlayManager.h"

DeerTriggered::DeerTriggered() {
    RegisterMessage("FailLevel", &DeerTriggered::FailLevel);
}

void DeerTriggered::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Target") || once) {
        return;
    }
    // Set before the delayed call, so further targets entering within the 2 s do not queue a
    // second failure.
    once = true;
    if (auto* animation = GetComponent<engine::Animation>()) {
        animation->Play("Fall");
    }
    Invoke("FailLevel", 2.0f);
}

void DeerTriggered::FailLevel() {
    if (KorvelScripts::GamePlayManager* orchestrator = KorvelScripts::GamePlayManager::Instance()) {
        orchestrator->LevelFailed("AnmlKillPrey");
    }
}
