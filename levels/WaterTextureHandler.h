#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class MeshRenderer;
class Texture2D;
} // namespace engine

namespace KorvelScripts {

// Puts the selected level's map water texture on the water surface it sits on.
class WaterTextureHandler : public engine::Behaviour {
public:
    // Its own mesh renderer, taken at the first frame.
    engine::Ref<engine::MeshRenderer> myMeshRenderer;
    // Textures a designer noted for the surface; nothing reads them.
    std::vector<engine::Ref<engine::Texture2D>> textures;

    void Start() override;
};

} // namespace KorvelScripts
