#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

// One player weapon: its zoom levels and zoom state.
class Gun : public engine::Behaviour {
public:
    // The gun that woke most recently.
    static engine::Ref<Gun> Instance;

    // Field of view of each zoom level, index 0 first.
    std::vector<float> ZoomFOVLists;
    // Selected zoom level.
    int IndexZoom = 0;
    // Zoomed in.
    bool Zooming = false;

    void Awake() override;
};
