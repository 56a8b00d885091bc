#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/RoutineHandle.h"

namespace KorvelScripts {
class AICharacter;
}

// Brings one new creature, half a second after the creature on its own object has died.
class GenerateNewAnimal : public engine::Behaviour {
public:
    // The replacement's template.
    engine::Ref<engine::GameObject> NewAnimal;
    // The creature on the same object, taken at start.
    engine::Ref<KorvelScripts::AICharacter> animal;
    // Where the replacement appears.
    engine::Ref<engine::Transform> Pos;
    // Set until the replacement has been started.
    bool once = false;
    // The replacement routine.
    engine::RoutineHandle routine;

    void Start() override;
    void Update() override;
};
