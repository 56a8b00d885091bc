#pragma once

#include "engine/core/Behaviour.h"

// A mission button of the classic menu: open once the progress reaches its mission number.
class LevelIconController : public engine::Behaviour {
public:
    // The mission number of its button.
    int level = 1;
    // The progress read at the first frame.
    int n = 1;

    void Start() override;
    void Update() override;
};
