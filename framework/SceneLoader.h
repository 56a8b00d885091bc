#pragma once

#include "engine/core/Ref.h"
#include "framework/Singleton.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace KorvelScripts {

class SO_Scene;
class SO_Scenes;

// Loads scenes by the build index of their scene asset, at once or in the background, and drives
// a loading screen whose bar and percentage move every frame even while the engine reports no
// progress. In the loading scene it also runs the ad steps before the next scene.
class SceneLoader : public Singleton<SceneLoader> {
public:
    // Load a scene on its own at the first frame.
    bool autoLoad = false;
    // The automatic load (and the progress threshold) targets the next build index.
    bool autoLoadNextScene = false;
    // The automatic load targets the selected level's gameplay scene.
    bool autoLoadSavedScene = false;
    // How the automatic load runs.
    bool asyncLoad = false;
    bool additiveLoad = false;
    // The scene table; taken from the global state at the first frame when not set.
    engine::Ref<SO_Scenes> soScenes;
    // Target of the automatic load when neither automatic target is chosen.
    engine::Ref<SO_Scene> TargetSoScene;
    // Read by nothing.
    int sceneId = 0;
    // Seconds before the automatic load.
    float sceneLoadDelay = 0.0f;
    // The loading screen's bar (fill amount), percentage and "an ad may appear" label (optional).
    engine::Ref<engine::Image> imgProgressBar;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Text> imgAdMayLoad;
    // Run state: the active scene's build index.
    int activeSceneBuildIndex = 0;
    // Run state: the progress threshold has fired.
    bool loadOnce = false;
    // Run state: how fast the eased dummy progress closes on 1.
    float speed = 0.2f;
    // Run state: the engine's background-load progress, 0 to 1.
    float progressValue = 0.0f;
    // Run state: the eased dummy progress, 0 to 1.
    float dummyProgressValue = 0.0f;

    // Loads `soScene`: in the background (always replacing the open scenes) or at once.
    void FncLoadScene(SO_Scene* soScene, bool async, bool additive);
    // Loads the scene after the active one in the scene table.
    void FncLoadNextScene(bool async, bool additive);
    // Loads the selected level's gameplay scene.
    void FncLoadTargetScene(bool async, bool additive);
    // Loads a scene by build index at once.
    void LoadScene(int sceneBuildIndex, bool additive);

    void Start() override;
    void Update() override;

private:
    // Bar and percentage from the larger of the real and the dummy progress; past `threshold`
    // the first time, the next scene is loaded when the loader is set to.
    void RefreshLoadingUi(float threshold);
    // The automatic load's target.
    void AutoLoadTarget();
    // Waits (with the loading scene's ad steps) and then runs the automatic load.
    engine::Routine DelayedAutoLoad();
    // Starts a background load after a frame and follows its progress.
    engine::Routine LoadInBackground(int buildIndex);
};

} // namespace KorvelScripts
