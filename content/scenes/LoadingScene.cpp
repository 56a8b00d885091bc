/*
 * Builds the loading screen in code: the main manager first, then a canvas with a backdrop and a
 * centred caption, then a scene loader told to load by itself. Nothing here waits for input.
 */
#include "content/scenes/LoadingScene.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/SceneManagers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/SO_MainManager.h"
#include "framework/SceneLoader.h"

namespace hunt::content::scenes {
namespace {

using namespace menu;

void BuildLoading() {
    BuildMainManager(KorvelScripts::SO_MainManager::Instance());
    engine::GameObject* canvas = NewCanvas("Loading Canvas", 0);
    Paint(Cover("Backdrop", canvas->transform()), kBackdrop);
    Caption(Box("Label", canvas->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 80.0f}), "Loading...", 48,
            kAccent);
    auto* loader = engine::GameObject::Create("SceneLoader")->AddComponent<KorvelScripts::SceneLoader>();
    // Both flags are needed together: the first makes the loader start without a call, the second
    // makes it take the saved scene as its target.
    loader->autoLoad = true;
    loader->autoLoadSavedScene = true;
}

} // namespace

void RegisterLoadingScene() {
    engine::SceneManager::RegisterBuildScene(kLoadingIndex, kLoadingName, BuildLoading);
}

} // namespace hunt::content::scenes
