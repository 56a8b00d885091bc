#include "content/Content.h"

#include "content/FrameworkAssetTypes.h"
#include "content/scenes/BootScene.h"

namespace hunt::content {

void RegisterAll() {
    RegisterFrameworkAssetTypes();
    scenes::RegisterBootScene();
}

} // namespace hunt::content
