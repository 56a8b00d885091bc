#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace KorvelScripts {

class AICharacter;

// Creates creatures from a template at its own place: one at its first frame, or several, each after
// a random delay.
class AnimalSpawner : public engine::Behaviour {
public:
    // What is created.
    engine::Ref<engine::GameObject> goToSpawn;
    // False: one creature at start; true: spawnQuantity creatures after random delays.
    bool useMultipleSpawning = false;
    int spawnQuantity = 2;
    // Creatures created so far in the multiple mode.
    int instancesSpawned = 0;
    // Random delay range before each creature, in seconds (minimum, maximum).
    engine::Vector2 spawnDelayDuration{1.0f, 3.0f};
    // The brain of the last copy, when it has one.
    engine::Ref<AICharacter> aiCharacter;

    void Start() override;

private:
    // Creates one copy of the template here.
    void Spawn();
    // Waits a random delay, then spawns the next creature of the multiple mode.
    void StartSpawnRoutine();
};

} // namespace KorvelScripts
