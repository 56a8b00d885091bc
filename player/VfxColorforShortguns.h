#pragma once

#include "engine/math/Color.h"
#include "player/VfxSkinTint.h"

#include <vector>

namespace engine {
class WeaponTrail;
}

// Gives the first colour of a shotgun's weapon trails the colour of the equipped skin.
class VfxColorforShortguns : public VfxSkinTint {
public:
    engine::Color red, pink, yellow, wood, blue;
    std::vector<engine::Ref<engine::WeaponTrail>> mainScriptsHandlingColor;

protected:
    void Tint(const std::string& key) override;
};
