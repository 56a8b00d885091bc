#include "content/scenes/LoadingScene.h"

#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/MainManager.h"
#include "framework/SceneLoader.h"

namespace hunt::content::scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;

const Color kBackground(0.04f, 0.06f, 0.05f, 1.0f);
const Color kTrack(0.16f, 0.18f, 0.16f, 1.0f);
// Seconds the loading screen stays after its ad steps before the gameplay scene loads.
constexpr float kSceneLoadDelay = 2.0f;

void BuildLoading() {
    engine::GameObject::Create("MainManager")->AddComponent<KorvelScripts::MainManager>();
    auto* camera = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);
    camera->SetCullingMask(0);

    engine::GameObject* root = UiKit::CanvasObject("Loading Canvas", 0);
    engine::Transform* t = root->transform();
    UiKit::Label(UiKit::Place("Title", t, {0.5f, 0.5f}, {0, 120}, {900, 90}), "GET READY TO HUNT", 60,
                 TextAnchor::MiddleCenter, UiKit::kAccent);
    UiKit::Label(UiKit::Place("Tip", t, {0.5f, 0.5f}, {0, 40}, {1000, 40}),
                 "Aim for the chest, and stay downwind of your prey.", 26, TextAnchor::MiddleCenter);
    RectTransform* track = UiKit::Place("Progress Track", t, {0.5f, 0.5f}, {0, -60}, {760, 28});
    UiKit::Picture(track, kTrack);
    engine::Image* bar = UiKit::Picture(UiKit::Fill("Progress Bar", track->transform()), UiKit::kAccent);
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    engine::Text* percent = UiKit::Label(UiKit::Place("Progress", t, {0.5f, 0.5f}, {0, -110}, {300, 44}),
                                         "0 %", 32, TextAnchor::MiddleCenter);
    engine::Text* adMayLoad =
        UiKit::Label(UiKit::Place("Ad May Load", t, {0.5f, 0.0f}, {0, 40}, {800, 36}), "An ad may appear", 24,
                     TextAnchor::MiddleCenter, Color(1.0f, 1.0f, 1.0f, 0.7f));
    adMayLoad->gameObject()->SetActive(false);

    auto* loader = engine::GameObject::Create("SceneLoader")->AddComponent<KorvelScripts::SceneLoader>();
    loader->autoLoad = true;
    loader->autoLoadSavedScene = true;
    loader->asyncLoad = true;
    loader->sceneLoadDelay = kSceneLoadDelay;
    loader->imgProgressBar = bar;
    loader->txtProgress = percent;
    loader->imgAdMayLoad = adMayLoad;
}

} // namespace

void RegisterLoadingScene() {
    engine::SceneManager::RegisterBuildScene(kLoadingIndex, kLoadingName, BuildLoading);
}

} // namespace hunt::content::scenes
