#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace KorvelScripts {

// The settings of the designers' scattering of copies over a terrain; nothing at run time.
class TerrainRand : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Template;
    int count = 1000;
    float randomRotationX = 0.0f;
    float randomRotationY = 0.0f;
    float randomRotationZ = 0.0f;
};

} // namespace KorvelScripts
