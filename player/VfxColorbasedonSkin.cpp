/*
 * Looks up the equipped skin's key in a fixed table and applies the matching colour field as the
 * particle system's start colour. Another weapon set, the Default skin or a key not in the table
 * leaves the effect unchanged.
 */
#include "player/VfxColorbasedonSkin.h"

#include "engine/render/ParticleSystem.h"

#include <utility>
#include <vector>

void VfxColorbasedonSkin::Tint(const std::string& key) {
    if (SetName() != "SO_Weapons_Snipers" || key == "Default") {
        return;
    }
    // The entries point at this component's own fields, so several skins can share a colour and
    // edited values are picked up.
    const std::vector<std::pair<const char*, const engine::Color*>> table = {
        {"Stryker", &blue},    {"Redline", &red},    {"SkyTotem", &blue},      {"ModernStrike", &snow},
        {"RedWhite", &snow},   {"Popstar", &pink},   {"Neuromancer", &orange}, {"Corsair", &orange},
        {"Cyberpunk", &pink},  {"MagicWave", &blue}, {"Octopus", &blue},       {"Patriot", &blue},
        {"Predator", &orange},
    };
    for (const auto& [name, colour] : table) {
        if (key == name) {
            if (mainPSystem) {
                mainPSystem->SetStartColor(*colour);
            }
            return;
        }
    }
}
