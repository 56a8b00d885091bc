#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The lock of a classic weapon slot: gone, and the slot's select shown, once the slot was bought.
class UnlockWeapons : public engine::Behaviour {
public:
    // The slot's select object.
    engine::Ref<engine::GameObject> select;
    void Start() override;
};
