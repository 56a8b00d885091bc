#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// Blinks its first two children: on after `timing` seconds, off after another `timing`, and so on.
class LightingEffect : public engine::Behaviour {
public:
    float timing = 1.0f;

    void OnEnable() override;

private:
    engine::Routine Blink();
};

} // namespace KorvelScripts
