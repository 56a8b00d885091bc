#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class NavMeshAgent;
}

// Keeps its navigation agent walking toward the player.
class AnimalAi : public engine::Behaviour {
public:
    // The agent on the same object.
    engine::Ref<engine::NavMeshAgent> Animal;
    // The last destination.
    engine::Vector3 Target;

    void Start() override;
    void Update() override;

private:
    // The position of the object tagged "Player"; throws when there is none.
    static engine::Vector3 PlayerPosition();
};
