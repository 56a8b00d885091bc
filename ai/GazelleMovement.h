#pragma once

#include "ai/AnimalMovement.h"

// The gazelle copy: a faster run clip, a walk clip at three times its speed, and its animation
// component set in the scene.
class GazelleMovement : public AnimalMovement {
public:
    GazelleMovement();
    // Sets the walk clip to three times its speed.
    void Start() override;
};
