#include "content/scenes/StartScene.h"

#include "content/scenes/GameplayScene.h"
#include "content/scenes/ServiceObjects.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scene.h"

#include <exception>

namespace hunt::content::scenes {
namespace {

// Starts the game straight into a hunt once the saved progress is loaded.
class HuntStarter : public engine::Behaviour {
public:
    void Start() override {
        int scene = kGameplayDayIndex;
        try {
            KorvelScripts::SO_MainManager& state = *KorvelScripts::SO_MainManager::Instance();
            if (!state.SelectedSoLevels) {
                state.SelectedSoLevels = state.SOs.ClubHuntLevels;
                state.SelectedSoLevels->SetSelectedLevelIndex(0);
            }
            // The loaded progress names the selected level by index; selecting it again makes the
            // set's current level that mission, so the scene, sounds and water follow it.
            state.SelectedSoLevels->SetSelectedLevelIndex(state.SelectedSoLevels->selectedLevelIndex);
            scene = state.SelectedSoScene()->BuildIndex;
        } catch (const std::exception& error) {
            engine::Log::Warningf("start: no level to open ({}); opening the day gameplay scene",
                                  error.what());
        }
        engine::SceneManager::LoadScene(scene);
    }
};

} // namespace

void RegisterStartScene() {
    engine::SceneManager::RegisterBuildScene(0, "Splash", [] {
        BuildServiceObjects();
        engine::GameObject::Create("MainManager")->AddComponent<KorvelScripts::MainManager>();
        engine::GameObject::Create("Hunt Starter")->AddComponent<HuntStarter>();
    });
}

} // namespace hunt::content::scenes
