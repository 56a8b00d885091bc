#pragma once

#include "engine/math/Color.h"
#include "player/VfxSkinTint.h"

namespace engine {
class ParticleSystem;
}

// Reports the equipped skin of a blood effect; it changes no colour.
class VfxBloodColorSkinBased : public VfxSkinTint {
public:
    engine::Color red, pink, orange, snow, blue;
    engine::Ref<engine::ParticleSystem> mainPSystem;

protected:
    void Tint(const std::string& key) override;
};
