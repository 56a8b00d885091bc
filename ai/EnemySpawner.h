#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// Keeps a zone stocked with copies of enemy templates while the player is inside it. The zone is the
// spawner's own transform: its X scale is the trigger radius, its X and Z scales the widths of the
// spawn rectangle.
class EnemySpawner : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Objectman;
    // Seconds between spawns.
    float TimeSpawn = 3.0f;
    // Most living spawned objects.
    int MaxObject = 10;
    std::string PlayerTag = "Player";
    // Spawn only while a tagged object is inside the zone.
    bool PlayerEnter = true;
    // The zone is active this frame.
    bool OnActive = false;

    float timetemp = 0.0f;
    int indexSpawn = 0;
    // Every object spawned, gone ones included.
    std::vector<engine::Ref<engine::GameObject>> spawnList;
    int ObjectsNumber = 0;

    static constexpr float kGroundRay = 1000.0f;

    void Start() override;
    void Update() override;

private:
    int RandomTemplate() const;
};
