#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

// One entry of the shared on/off switch: an object (or its canvas or canvas group) and the state
// to give it.
struct StructEnableDisableGos {
    // The object to switch; an empty entry is skipped.
    engine::Ref<engine::GameObject> Go;
    // On or off.
    bool IsActive = false;
};

} // namespace KorvelScripts
