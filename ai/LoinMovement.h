#pragma once

#include "ai/AnimalMovement.h"

// The lion copy: the scene's route, the prey whenever there is one, always wild.
class LoinMovement : public AnimalMovement {
public:
    LoinMovement();
};
