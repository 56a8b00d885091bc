#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// A ragdoll stand-in that looks at its root object.
class AS_RagdollReplace : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LootAtObject;
    void Start() override;
};
