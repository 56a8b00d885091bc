#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
}

namespace KorvelScripts {

// Holds a texture for scene events; no behaviour of its own.
class TextureHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Texture2D> CurrentTexture;
};

} // namespace KorvelScripts
