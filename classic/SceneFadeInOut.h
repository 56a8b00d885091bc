#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

// A full-screen image that fades from black to clear at the scene start, and back to black on demand.
class SceneFadeInOut : public engine::Behaviour {
public:
    float fadeSpeed = 1.5f;
    engine::Ref<engine::Image> guiTexture;
    // Fading to clear (true) or to black (false).
    bool sceneStarting = true;
    engine::Color clrOpaque{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color clrClear{0.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void Update() override;
    // Fades to clear and, once nearly clear, switches the image off.
    void StartScene();
    // The image's current opacity.
    float Alpha() const;
};
