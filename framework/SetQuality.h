#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// On a low-end device, drops the graphics quality to the lowest level at the first frame.
class SetQuality : public engine::Behaviour {
public:
    void Start() override;
};

} // namespace KorvelScripts
