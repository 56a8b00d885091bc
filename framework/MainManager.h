#pragma once

#include "engine/core/Ref.h"
#include "framework/Singleton.h"
#include "framework/StructEnableDisableGos.h"

#include <vector>

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace KorvelScripts {

class SO_MainManager;

// Drives the saved progress: at its first frame the first-run reset and the load, and a save
// whenever the app loses focus, is paused or quits. It also keeps the screen awake, silences the
// game and switches the cameras and a blocker canvas while the app has no focus.
class MainManager : public Singleton<MainManager> {
public:
    // A camera of the loaded scenes with the enabled state it had when listed.
    struct sceneCamera {
        engine::Ref<engine::Camera> SceneCamera;
        bool IsOn = false;
    };

    // The global state; taken from SO_MainManager::Instance at the first frame when not set.
    engine::Ref<SO_MainManager> SoMainManager;
    // Shown while the app has no focus (optional).
    engine::Ref<engine::Canvas> blockerCanvas;
    // A designer-sized list that GetAllCameras fills.
    std::vector<sceneCamera> sceneCameras;

    // On a fresh install (no "FirstGameRun", or 0) resets and saves everything, then marks the
    // install as initialised.
    void FirstGameRun();
    // Enables or disables every camera of the loaded scenes; a failure ends the pass silently.
    void EnableAllCameras(bool isOn);
    // Lists every camera of the loaded scenes with its enabled state into `sceneCameras`, as far
    // as the list reaches.
    void GetAllCameras();
    // The shared on/off switch: per entry, a canvas is enabled or disabled, else a canvas group
    // shown or hidden, else the object activated or deactivated. The first failure ends the pass.
    static void FncEnableDisableGos(const std::vector<StructEnableDisableGos>& entries);

    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
};

} // namespace KorvelScripts
