/*
 * Looks up the equipped skin's key in a fixed table and writes the matching colour into each
 * listed trail. Another weapon set, the Default skin or an unknown key leaves the trails
 * unchanged.
 */
#include "player/VfxColorforShortguns.h"

#include "engine/sdk/WeaponTrail.h"

#include <utility>

void VfxColorforShortguns::Tint(const std::string& key) {
    if (SetName() != "SO_Weapons_Shotguns" || key == "Default") {
        return;
    }
    const std::vector<std::pair<const char*, const engine::Color*>> table = {
        {"Hacker", &yellow}, {"R870", &wood},    {"Stryker", &blue},
        {"Redline", &red},   {"Popstar", &pink}, {"Neuromancer", &yellow},
    };
    for (const auto& [name, colour] : table) {
        if (key != name) {
            continue;
        }
        for (const engine::Ref<engine::WeaponTrail>& trail : mainScriptsHandlingColor) {
            // A trail without colours has nothing to tint.
            if (trail && !trail->colors.empty()) {
                // Only the first entry is replaced; the trail's later colours stay as they are.
                trail->colors.front() = *colour;
            }
        }
        return;
    }
}
