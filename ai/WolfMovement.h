#pragma once

#include "ai/AnimalMovement.h"

// The wolf copy: as the lion, but with no first bite; its attacks come at once and then every
// attackTime.
class WolfMovement : public AnimalMovement {
public:
    WolfMovement();
};
