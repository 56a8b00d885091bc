#include "ai/AnimalAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

engine::Vector3 AnimalAi::PlayerPosition() {
    return engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("Player"))
        ->transform()
        ->position();
}

void AnimalAi::Start() {
    Animal = GetComponent<engine::NavMeshAgent>();
    Target = PlayerPosition();
}

void AnimalAi::Update() {
    // Without a player this fails every frame, and the engine reports it.
    Target = PlayerPosition();
    Animal->SetDestination(Target);
}
