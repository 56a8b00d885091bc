#pragma once

#include "classic/AS_Environment.h"
#include "engine/core/Ref.h"

// The sniper kit's shared state.
class AS_SniperKit {
public:
    // The scene's environment, or none.
    inline static engine::Ref<AS_Environment> Environment;
};
