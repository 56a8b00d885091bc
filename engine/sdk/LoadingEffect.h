#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// A loading spinner: while `Loading` is set its object turns round.
class LoadingEffect : public Behaviour {
public:
    // Spinning.
    bool Loading = true;
    // Degrees per second.
    float speed = 270.0f;

    void Update() override;
};

} // namespace engine
