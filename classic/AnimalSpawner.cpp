/*
 * Places animals on randomly drawn waypoints, using each index once. Start has to find the
 * waypoint group before SpawnAnimal is called, since without a group GetSpawnPoint has nothing to
 * offer.
 */
#include "classic/AnimalSpawner.h"

#include "ai/WaypointGroup.h"
#include "classic/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace classic {

void AnimalSpawner::Start() {
    waypointGroup = engine::FindObjectOfType<WaypointGroup>();
}

int AnimalSpawner::GetSpawnPoint() {
    // A group of 5 waypoints offers indexes 0 to 3; a group of one, or none, offers nothing and
    // the result is -1.
    int points = waypointGroup ? waypointGroup->Count() - 1 : 0;
    std::vector<int> free;
    for (int i = 0; i < points; ++i) {
        if (std::find(spawnlist.begin(), spawnlist.end(), i) == spawnlist.end()) {
            free.push_back(i);
        }
    }
    if (free.empty()) {
        return -1;
    }
    spawnPoint = free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    // Recorded at the draw, so an index counts as used from here on.
    spawnlist.push_back(spawnPoint);
    return spawnPoint;
}

void AnimalSpawner::SpawnAnimal(const engine::Prefab& animal, int quantity) {
    for (int i = 0; i < quantity; ++i) {
        int index = GetSpawnPoint();
        if (index < 0) {
            engine::Log::Warningf("AnimalSpawner: no free spawn point left; {} of {} animals not placed",
                                  quantity - i, quantity);
            return;
        }
        engine::Transform* point = waypointGroup->WayPoint(index);
        spawnPosition = point;
        engine::GameObject* copy = engine::Object::Instantiate(
            animal, point->position() + engine::Vector3(0.0f, 2.0f, 0.0f), point->rotation());
        // A static count that rises for any prefab, not just deer.
        LevelManager::deers += 1;
        if (copy != nullptr) {
            // Passes on the drawn index; an animal without a handler is left as it is.
            copy->SendMessage("SetCurrWayPointIndex", index, engine::SendMessageOptions::DontRequireReceiver);
        }
    }
}

} // namespace classic
