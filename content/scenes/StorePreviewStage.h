#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
class RawImage;
class Texture2D;
class Transform;
} // namespace engine

namespace hunt::content::scenes {

// A small stage away from the menu where a camera films the store's weapon models into a texture, and
// the picture on the store's panel that shows it: the turning model sits in a window of the panel
// instead of behind it. The camera films only while the picture is on screen.
class StorePreviewStage : public engine::Behaviour {
public:
    struct Layout {
        // The picture: its name, where it sits on `parent` (anchor and pivot at `anchor`) and its size in
        // canvas units, which is also the texture's size in pixels.
        std::string pictureName;
        engine::Vector2 anchor{0.5f, 0.5f};
        engine::Vector2 position{0.0f, 0.0f};
        engine::Vector2 size{400.0f, 300.0f};
        // The stage's place in the world, the camera's place on it and the colour behind the model.
        engine::Vector3 stagePosition{0.0f, -200.0f, 0.0f};
        engine::Vector3 cameraOffset{0.0f, 0.15f, -2.2f};
        engine::Color background{0.11f, 0.18f, 0.14f, 1.0f};
    };

    // Builds the stage (camera, light and the holder the models sit under, returned) and the picture
    // under `parent`, which takes drags (`picture` receives it, for the rotator put on it).
    static engine::Transform* Build(const std::string& stageName, engine::Transform* parent,
                                    const Layout& layout, engine::RawImage*& picture);

    engine::Texture2D* texture() const { return texture_.get(); }
    engine::Camera* camera() const { return camera_.get(); }

    void LateUpdate() override;

private:
    std::unique_ptr<engine::Texture2D> texture_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::RawImage> picture_;
};

} // namespace hunt::content::scenes
