#pragma once

#include "engine/core/Ref.h"
#include "framework/SO_Levels.h"

namespace KorvelScripts {

// The seven level sets by their role in the game; a set is recognised by its `Name`.
struct ModesToLoad {
    engine::Ref<SO_Levels> ClubHuntLevels;
    engine::Ref<SO_Levels> AdventureLevels;
    engine::Ref<SO_Levels> DinoHuntLevels;
    engine::Ref<SO_Levels> BirdHuntLevels;
    engine::Ref<SO_Levels> ProHuntLevels;
    engine::Ref<SO_Levels> MachineGunLevel;
    engine::Ref<SO_Levels> ChristmasHuntLevel;

    // Whether `set` plays the role of `role` (same name); false when either is missing.
    static bool Is(const SO_Levels* set, const engine::Ref<SO_Levels>& role) {
        return set != nullptr && role && set->Name == role->Name;
    }
};

} // namespace KorvelScripts
