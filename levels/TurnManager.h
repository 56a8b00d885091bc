#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The duel's turn switch between the player and the rival on the same rig.
class TurnManager : public engine::Behaviour {
public:
    // The player rig; set by the level orchestrator.
    engine::Ref<engine::GameObject> player;
};
