#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

namespace hunt::content::scenes {

// The screens' drawn pictures (crosshair, scope, marker dot, star), made once when the scene is built and
// kept alive by this component for as long as the scene lives.
class HudArt : public engine::Behaviour {
public:
    // A thin cross with a gap in the middle, white with a dark outline.
    engine::Sprite Crosshair();
    // The scope's view: clear inside a circle, black outside, with fine cross hairs and a ring.
    engine::Sprite Scope();
    // A round dot.
    engine::Sprite Dot();
    // A five-pointed star, white, for the result's stars (tinted by the image).
    engine::Sprite Star();

private:
    engine::Texture2D* Keep(std::unique_ptr<engine::Texture2D> texture);

    std::vector<std::unique_ptr<engine::Texture2D>> textures_;
};

} // namespace hunt::content::scenes
