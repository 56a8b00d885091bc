#include "content/Content.h"

#include "content/FrameworkAssetTypes.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/RenderTestScene.h"
#include "engine/render/Renderer.h"

namespace hunt::content {

void RegisterAll() {
    RegisterFrameworkAssetTypes();
    engine::Renderer::RegisterAssetTypes();
    scenes::RegisterBootScene();
    scenes::RegisterRenderTestScene();
}

} // namespace hunt::content
