#include "framework/MainManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"

#include <exception>

namespace KorvelScripts {
namespace {
constexpr const char* kFirstGameRun = "FirstGameRun";
} // namespace

void MainManager::Start() {
    if (!SoMainManager) {
        SoMainManager = SO_MainManager::Instance();
    }
    if (!SoMainManager) {
        engine::Log::Error("MainManager: the global state asset is missing; nothing is loaded or saved");
        return;
    }
    FirstGameRun();
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // Saved values load once per run: a later scene's manager must not drop what was earned since
    // the last save by loading the older values again.
    if (!SoMainManager->isDataLoaded()) {
        SoMainManager->FncLoadData();
    }
}

void MainManager::FirstGameRun() {
    if (engine::PlayerPrefs::HasKey(kFirstGameRun) && engine::PlayerPrefs::GetInt(kFirstGameRun) != 0) {
        return;
    }
    // Only a key that says "not set up yet" (an int 0) or a store with nothing in it marks a new
    // install. A key lost to a damaged or replaced preference file must not wipe the player's
    // progress: when the saves folder holds any, the key is put back instead.
    bool saysFirstRun = engine::PlayerPrefs::GetInt(kFirstGameRun, -1) == 0;
    if (!saysFirstRun && !engine::SaveGame::StoredKeys().empty()) {
        engine::Log::Warningf("MainManager: the preference \"{}\" is missing or unreadable ({}) but progress "
                              "is saved; keeping the progress and restoring the preference",
                              kFirstGameRun, engine::PlayerPrefs::Store().file().string());
        engine::PlayerPrefs::SetInt(kFirstGameRun, 1);
        return;
    }
    // 0 says "not set up yet": should the reset be cut short, the next start runs it again
    // instead of taking its half-written saves for progress.
    engine::PlayerPrefs::SetInt(kFirstGameRun, 0);
    SoMainManager->FncResetData();
    engine::PlayerPrefs::SetInt(kFirstGameRun, 1);
}

void MainManager::OnApplicationFocus(bool focus) {
    if (!SoMainManager) {
        return;
    }
    if (!focus) {
        SoMainManager->FncSaveData();
    }
    SoMainManager->PauseGame(!focus);
    if (GamePlayManager* orchestrator = GamePlayManager::instance.get()) {
        orchestrator->ToggleFpsAndGunCamera(focus);
    } else {
        EnableAllCameras(focus);
    }
    if (engine::Canvas* blocker = blockerCanvas.get()) {
        blocker->SetEnabled(!focus);
    }
}

void MainManager::OnApplicationPause(bool pause) {
    if (pause && SoMainManager) {
        SoMainManager->FncSaveData();
    }
}

void MainManager::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    if (!SoMainManager) {
        // The quit notice may come (a signal, say) before this scene's manager saw its first
        // frame; progress loaded earlier in the run is still saved then.
        SO_MainManager* state = SO_MainManager::Instance();
        if (state != nullptr && state->isDataLoaded()) {
            SoMainManager = state;
        }
    }
    if (SoMainManager) {
        SoMainManager->FncSaveData();
    }
}

void MainManager::EnableAllCameras(bool isOn) {
    try {
        for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
            camera->SetEnabled(isOn);
        }
    } catch (const std::exception&) {
        // A camera going away mid-pass ends the pass; the next focus change tries again.
    }
}

void MainManager::GetAllCameras() {
    try {
        std::vector<engine::Camera*> cameras = engine::FindObjectsOfType<engine::Camera>();
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            sceneCamera& entry = sceneCameras.at(i);
            entry.SceneCamera = cameras[i];
            entry.IsOn = cameras[i]->enabled();
        }
    } catch (const std::exception&) {
        // A list shorter than the cameras ends the pass where it runs out.
    }
}

void MainManager::FncEnableDisableGos(const std::vector<StructEnableDisableGos>& entries) {
    try {
        for (const StructEnableDisableGos& entry : entries) {
            ApplyEnableDisableGo(entry, true);
        }
    } catch (const std::exception&) {
        // The first failing entry ends the pass; the remaining entries keep their state.
    }
}

} // namespace KorvelScripts
