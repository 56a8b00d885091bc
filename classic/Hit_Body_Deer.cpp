/*
 * Applies the normal body hit first, then schedules the game over.
 */
#include "classic/Hit_Body_Deer.h"

#include "classic/GameManagerScript.h"
#include "classic/LevelManager.h"
#include "engine/core/Log.h"

Hit_Body_Deer::Hit_Body_Deer() {
    RegisterMessage("EndMission", &Hit_Body_Deer::EndMission);
}

void Hit_Body_Deer::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    HitBody(hit, bullet);
    // Turns a count of 0 into 1, so the managers' zero checks do not take this hit for a completed
    // hunt.
    LevelManager::deers += 1;
    Invoke("EndMission", 0.5f);
}

void Hit_Body_Deer::EndMission() {
    if (GameManagerScript* manager = GameManagerScript::Instance.get()) {
        manager->GameOver();
    }
    engine::Log::Info("Game Over func");
}
