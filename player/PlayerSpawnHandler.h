#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace KorvelScripts {
class SO_Levels;
}

// A second rig spawner: one per level set, with one child point per level of the set. It spawns the
// rig of the equipped weapon at the selected level's point, and switches itself off in scenes that
// play another set.
class PlayerSpawnHandler : public engine::Behaviour {
public:
    // The level set this spawner serves.
    engine::Ref<KorvelScripts::SO_Levels> mySoLevels;
    // The spawned rig's root.
    engine::Ref<engine::Transform> player;
    // Added to the chosen point's position.
    engine::Vector3 positionOffset;

    // Spawns the equipped weapon's rig at the selected level's point, or switches this spawner off
    // when another set is being played.
    void FncStart();
    // Spawns weapon `plrId`'s rig at child point `spawnPointId` and registers it with the orchestrator.
    void SpawnPlayer(int plrId, int spawnPointId);
    // The spawned rig's root.
    engine::Transform* GetPlayer() const { return player.get(); }
};
