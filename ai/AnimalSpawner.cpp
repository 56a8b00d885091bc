/*
 * Instantiates a template at the spawner's own position and rotation, either once at start or as a
 * chain of delayed steps. Each step spawns and then schedules its successor with a freshly drawn
 * delay, and the chain ends at the step that finds the quota reached.
 */
#include "ai/AnimalSpawner.h"

#include "ai/AICharacter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineRunner.h"

#include <exception>

namespace KorvelScripts {

void AnimalSpawner::Start() {
    if (useMultipleSpawning) {
        StartSpawnRoutine();
    } else {
        Spawn();
    }
}

void AnimalSpawner::Spawn() {
    try {
        engine::Transform* self = transform();
        engine::GameObject* copy = Instantiate(&*goToSpawn, self->position(), self->rotation());
        // A copy without this component leaves aiCharacter pointing at the earlier one.
        if (AICharacter* brain = copy->GetComponent<AICharacter>()) {
            aiCharacter = brain;
        }
    } catch (const std::exception& error) {
        if (engine::Log::isDebugBuild()) {
            engine::Log::Errorf("spawner '{}': {}", name(), error.what());
        }
    }
}

void AnimalSpawner::StartSpawnRoutine() {
    float delay = engine::Random::Range(spawnDelayDuration.x, spawnDelayDuration.y);
    // Not tied to the spawner's life: a spawner removed meanwhile makes the step fail, which is logged.
    engine::RoutineRunner::CallDelayed(delay, [self = engine::Ref<AnimalSpawner>(this)] {
        if (self->instancesSpawned < self->spawnQuantity) {
            // Counted before spawning, so a copy that fails with a caught exception still uses up
            // one place.
            self->instancesSpawned += 1;
            self->Spawn();
            self->StartSpawnRoutine();
        }
    });
}

} // namespace KorvelScripts
