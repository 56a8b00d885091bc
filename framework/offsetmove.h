#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace KorvelScripts {

// A scrolling texture: the material's main texture slides along its height without end.
class offsetmove : public engine::Behaviour {
public:
    float scrollSpeed = 0.3f;
    // Its renderer, taken at the first frame.
    engine::Ref<engine::MeshRenderer> rend;

    void Start() override;
    void Update() override;
};

} // namespace KorvelScripts
