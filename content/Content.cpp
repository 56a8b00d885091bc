/*
 * Puts the game's content on the current engine in one fixed pass: data asset classes first, then
 * the prefab sets, then the renderer's asset types, and the scenes last. Nothing is loaded or
 * spawned here directly; each call hands over to the module that owns that group.
 */
#include "content/Content.h"

#include "content/FrameworkAssetTypes.h"
#include "content/prefabs/AlternativeGunPrefabs.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "content/prefabs/GunPrefabs.h"
#include "content/prefabs/RigPrefabs.h"
#include "content/prefabs/environment/WorldPrefabs.h"
#include "content/scenes/AlternativeGunsScene.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/RenderTestScene.h"
#include "content/scenes/ResultScene.h"
#include "content/scenes/ServiceObjects.h"
#include "content/scenes/StartScene.h"
#include "content/scenes/ToolTestScenes.h"
#include "content/scenes/classic/ClassicHuntScene.h"
#include "content/scenes/classic/ClassicMenuScene.h"
#include "engine/render/Renderer.h"

namespace hunt::content {

void RegisterAll() {
    // A new group of prefabs or scenes needs its own call in this list, since this function
    // reaches only what is named here. Keep the types ahead of the scenes that build on them.
    RegisterFrameworkAssetTypes();
    scenes::RegisterServiceAssetTypes();
    prefabs::RegisterGunPrefabs();
    prefabs::RegisterCreaturePrefabs();
    prefabs::RegisterWorldPrefabs();
    prefabs::RegisterRigPrefabs();
    prefabs::RegisterAlternativeGunPrefabs();
    engine::Renderer::RegisterAssetTypes();
    scenes::RegisterStartScene();
    scenes::RegisterMainMenuScene();
    scenes::RegisterLoadingScene();
    scenes::RegisterGameplayScene();
    scenes::RegisterResultScene();
    scenes::RegisterRenderTestScene();
    scenes::RegisterAlternativeGunsScene();
    scenes::RegisterToolTestScenes();
    scenes::RegisterClassicMenuScene();
    scenes::RegisterClassicHuntScene();
}

} // namespace hunt::content
