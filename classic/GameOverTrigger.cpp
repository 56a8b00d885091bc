/*
 * Calls GameOver directly for each collider tagged "Target" that enters, with no latch; without a
 * running GameManagerScript it just logs.
 */
#include "classic/GameOverTrigger.h"

#include "classic/GameManagerScript.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void GameOverTrigger::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Target")) {
        return;
    }
    engine::Log::Info("Game Over func here");
    if (GameManagerScript* manager = GameManagerScript::Instance.get()) {
        manager->GameOver();
    }
}
