#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

// A purchase message that fades and hides itself.
class PurchaseFadeOut : public engine::Behaviour {
public:
    float fadeSpeed = 1.5f;
    // The colour at the first frame, restored when it hides.
    engine::Color temp;
    void Start() override;
    void Update() override;
};
