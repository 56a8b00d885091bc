/*
 * Brings scenes in by build index and feeds a loading screen meanwhile. Start settles the scene
 * table and then triggers the automatic load, directly or through DelayedAutoLoad, and
 * AutoLoadTarget turns the flags into one request that ends in FncLoadScene. From there the load
 * runs at once or in LoadInBackground, which writes progressValue. Update eases dummyProgressValue
 * separately, and RefreshLoadingUi joins the two and can itself request the next scene once.
 * FncLoadNextScene relies on Start having recorded the active build index.
 */
#include "framework/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scene.h"
#include "framework/SO_Scenes.h"
#include "services/AdsManager.h"

#include <algorithm>
#include <string>

namespace KorvelScripts {
namespace {

// The build index of the loading scene, whose loader runs the ad steps.
constexpr int kLoadingSceneIndex = 2;
// The dummy progress that starts the next scene of a loader set to load it.
constexpr float kProgressThreshold = 0.9f;
// A background load's own refresh never fires the threshold step.
constexpr float kNoThreshold = 1.0f;
// The wait between the rectangle banner and the interstitial in the loading scene.
constexpr float kInterstitialDelay = 1.0f;

void ShowBannerTopRight() {
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowBannerTopRight();
    }
}

} // namespace

void SceneLoader::Start() {
    activeSceneBuildIndex = engine::SceneManager::GetActiveScene().buildIndex();
    if (activeSceneBuildIndex == kLoadingSceneIndex) {
        if (engine::Text* adMayLoad = imgAdMayLoad.get()) {
            adMayLoad->gameObject()->SetActive(true);
        }
        // Routines of earlier scenes end here; the ones that must go on restart in the next scene.
        engine::RoutineRunner::KillAll();
    }
    SO_MainManager* mainManager = SO_MainManager::Instance();
    // A time scale of zero carried in from earlier would freeze both the eased progress and the
    // scaled wait before the automatic load.
    engine::Time::SetTimeScale(1.0f);
    activeSceneBuildIndex = engine::SceneManager::GetActiveScene().buildIndex();
    if (!soScenes && mainManager != nullptr) {
        soScenes = mainManager->SOs.Scenes;
    }
    if (autoLoad) {
        if (sceneLoadDelay > 0.0f) {
            // Started after KillAll above, which would otherwise end this wait too.
            engine::RoutineRunner::Run(DelayedAutoLoad());
        } else {
            AutoLoadTarget();
        }
    }
}

void SceneLoader::Update() {
    // Each frame closes a share of speed * deltaTime of the remaining gap: at speed 0.2 and 0.5 s
    // frames the value goes 0, 0.1, 0.19, and it passes 0.9 after roughly 11.5 s. The clamp keeps
    // a long frame from overshooting 1.
    dummyProgressValue +=
        (1.0f - dummyProgressValue) * engine::Mathf::Clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    RefreshLoadingUi(kProgressThreshold);
}

void SceneLoader::RefreshLoadingUi(float threshold) {
    float shown = std::max(progressValue, dummyProgressValue);
    if (engine::Image* bar = imgProgressBar.get()) {
        bar->SetFillAmount(shown);
    }
    if (engine::Text* text = txtProgress.get()) {
        text->SetText(std::to_string(engine::Mathf::RoundToInt(shown * 100.0f)) + " %");
    }
    // Both values stay within 1, so a threshold of 1 can't be passed. The flag is set even when
    // autoLoadNextScene is off, so switching that on after the threshold has no effect here.
    if (shown > threshold && !loadOnce) {
        if (autoLoadNextScene) {
            FncLoadNextScene(true, false);
        }
        loadOnce = true;
    }
}

void SceneLoader::AutoLoadTarget() {
    // The next scene wins over the saved one when both flags are set, and TargetSoScene counts
    // only when neither is.
    if (autoLoadNextScene) {
        FncLoadNextScene(asyncLoad, additiveLoad);
    } else if (autoLoadSavedScene) {
        FncLoadTargetScene(asyncLoad, additiveLoad);
    } else {
        FncLoadScene(TargetSoScene.get(), asyncLoad, additiveLoad);
    }
}

engine::Routine SceneLoader::DelayedAutoLoad() {
    // The ad steps add their own second: a delay of 3 waits 4 s in the loading scene, while a
    // delay of 0.5 there takes the plain branch and waits 0.5 s.
    if (sceneLoadDelay >= 1.0f && gameObject()->scene().buildIndex() == kLoadingSceneIndex) {
        AdsManager* ads = AdsManager::Instance.get();
        if (ads != nullptr) {
            ads->HideBannerTopRight();
        }
        if (engine::SceneManager::GetActiveScene().buildIndex() == kLoadingSceneIndex) {
            engine::Log::Info("loading ad");
            if (ads != nullptr) {
                ads->ShowRectBanner();
            }
        }
        co_await engine::Wait(kInterstitialDelay);
        // Fetched again because the manager may have gone away during the wait.
        if (AdsManager* stillThere = AdsManager::Instance.get()) {
            stillThere->ShowInterstitialWithFallback();
        }
        co_await engine::Wait(sceneLoadDelay);
    } else {
        co_await engine::Wait(sceneLoadDelay);
    }
    if (engine::Text* adMayLoad = imgAdMayLoad.get()) {
        adMayLoad->gameObject()->SetActive(false);
    }
    AutoLoadTarget();
}

void SceneLoader::FncLoadScene(SO_Scene* soScene, bool async, bool additive) {
    ShowBannerTopRight();
    CancelInvoke();
    if (soScene == nullptr) {
        engine::Log::Warning("SceneLoader: no scene to load");
        return;
    }
    if (async) {
        // A background load always replaces the open scenes.
        StartCoroutine(LoadInBackground(soScene->BuildIndex));
    } else {
        LoadScene(soScene->BuildIndex, additive);
    }
}

engine::Routine SceneLoader::LoadInBackground(int buildIndex) {
    // The load starts one frame after the request, so the caller finishes its frame in the current
    // scene.
    co_await engine::NextFrame();
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(buildIndex);
    // A null operation ends the routine with the progress untouched.
    while (operation && !operation->isDone()) {
        progressValue = operation->progress();
        RefreshLoadingUi(kNoThreshold);
        co_await engine::NextFrame();
    }
}

void SceneLoader::FncLoadNextScene(bool async, bool additive) {
    int next = activeSceneBuildIndex + 1;
    // The list position is used as the build index: with 4 entries, active index 2 picks entry 3,
    // while active index 3 gives 4 and stops here with a warning.
    if (!soScenes || next < 0 || next >= static_cast<int>(soScenes->SoScenesList.size())) {
        engine::Log::Warningf("SceneLoader: the scene table has no scene after build index {}",
                              activeSceneBuildIndex);
        return;
    }
    FncLoadScene(soScenes->SoScenesList[static_cast<std::size_t>(next)].get(), async, additive);
    // A background load has not switched scenes yet at this point, so the index read here is still
    // the current scene's.
    activeSceneBuildIndex = engine::SceneManager::GetActiveScene().buildIndex();
}

void SceneLoader::FncLoadTargetScene(bool async, bool additive) {
    SO_MainManager* mainManager = SO_MainManager::Instance();
    // The manager is null once the app has quit, and the request is then dropped.
    if (mainManager == nullptr) {
        return;
    }
    FncLoadScene(mainManager->SelectedSoScene(), async, additive);
}

void SceneLoader::LoadScene(int sceneBuildIndex, bool additive) {
    engine::SceneManager::LoadScene(sceneBuildIndex, additive ? engine::LoadSceneMode::Additive
                                                              : engine::LoadSceneMode::Single);
}

} // namespace KorvelScripts
