#pragma once

#include "ai/AnimalMovement.h"

// The free-roaming copy: the scene's route, the prey whenever there is one, and a wander step that
// only counts its think timer down.
class AnimalMovementFree : public AnimalMovement {
public:
    AnimalMovementFree();
};
