#include "content/Content.h"

#include "content/FrameworkAssetTypes.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "content/prefabs/GunPrefabs.h"
#include "content/prefabs/environment/WorldPrefabs.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/RenderTestScene.h"
#include "engine/render/Renderer.h"

namespace hunt::content {

void RegisterAll() {
    RegisterFrameworkAssetTypes();
    prefabs::RegisterGunPrefabs();
    prefabs::RegisterCreaturePrefabs();
    prefabs::RegisterWorldPrefabs();
    engine::Renderer::RegisterAssetTypes();
    scenes::RegisterBootScene();
    scenes::RegisterRenderTestScene();
}

} // namespace hunt::content
