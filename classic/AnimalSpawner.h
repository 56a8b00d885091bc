#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class WaypointGroup;

namespace engine {
class Transform;
}

namespace classic {

// The older global spawner: places animals on the waypoints of the scene's first waypoint group,
// each on a waypoint of its own, and tells each animal where its route starts.
class AnimalSpawner : public engine::Behaviour {
public:
    // The group whose waypoints are the spawn points.
    engine::Ref<WaypointGroup> waypointGroup;
    // The waypoint of the latest spawn.
    engine::Ref<engine::Transform> spawnPosition;
    // Waypoint indexes already used; never cleared.
    std::vector<int> spawnlist;
    // The latest drawn index.
    int spawnPoint = 0;

    // Places `quantity` copies of `animal`, each 2 above a free waypoint, until no free one is left.
    void SpawnAnimal(const engine::Prefab& animal, int quantity);
    // A free spawn index (the last waypoint is never one), or -1 when none is left.
    int GetSpawnPoint();

    void Start() override;
};

} // namespace classic
