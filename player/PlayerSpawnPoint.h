#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// The spawn point of a level root: creates the rig of the equipped weapon above itself.
class PlayerSpawnPoint : public engine::Behaviour {
public:
    // The spawned rig's root.
    engine::Ref<engine::Transform> player;
    // Added to the spawn point's position: the rig stands 1.5 units above the point.
    engine::Vector3 positionOffset{0.0f, 1.5f, 0.0f};
    // Spawns the rig of the primary weapon of the weapon set in use.
    void FncStart();
    // Spawns the rig of weapon `plrId` of the weapon set in use and registers it with the orchestrator.
    void SpawnPlayer(int plrId);
    // Spawns rig `rig` and registers it with the orchestrator.
    void SpawnRig(const engine::Prefab& rig);
    // The spawned rig's root transform.
    engine::Transform* GetPlayer() const { return player.get(); }
};
