#pragma once

#include "engine/core/Behaviour.h"

namespace hunt::content::scenes {

// Sets its object down on the ground below (or above) it at its first frame, so that level data can
// place creatures by their map position alone, whatever the hills of the map.
class GroundSnap : public engine::Behaviour {
public:
    // Layers that count as ground.
    int groundLayers = 1 << 8;
    // How far above the object the search for the ground starts.
    float searchHeight = 300.0f;

    // Moves the object onto the ground; false (the object stays) when there is no ground under it.
    bool Snap();

    void Start() override;
};

} // namespace hunt::content::scenes
