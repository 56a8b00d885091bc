#include "content/Content.h"

#include "content/FrameworkAssetTypes.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/RenderTestScene.h"

namespace hunt::content {

void RegisterAll() {
    RegisterFrameworkAssetTypes();
    scenes::RegisterBootScene();
    scenes::RegisterRenderTestScene();
}

} // namespace hunt::content
