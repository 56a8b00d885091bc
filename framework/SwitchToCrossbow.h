#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Gun;

namespace KorvelScripts {

// Holds the live gun for scene events; no behaviour of its own.
class SwitchToCrossbow : public engine::Behaviour {
public:
    engine::Ref<Gun> thisGun;
};

} // namespace KorvelScripts
