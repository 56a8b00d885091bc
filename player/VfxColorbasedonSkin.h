#pragma once

#include "engine/math/Color.h"
#include "player/VfxSkinTint.h"

namespace engine {
class ParticleSystem;
}

// Gives a sniper rifle's particle effect the start colour of the equipped skin.
class VfxColorbasedonSkin : public VfxSkinTint {
public:
    engine::Color red, pink, orange, snow, blue;
    engine::Ref<engine::ParticleSystem> mainPSystem;

protected:
    void Tint(const std::string& key) override;
};
