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

// Gives one entry its state: a canvas is enabled or disabled, else a canvas group shown (alpha 1,
// interactable, blocking rays) or hidden, else the object switched on or off; with
// `onlyWhenDifferent` an object already in that state is left alone. An empty entry is skipped.
void ApplyEnableDisableGo(const StructEnableDisableGos& entry, bool onlyWhenDifferent);

} // namespace KorvelScripts
