#pragma once

// The gameplay benchmarks' set-up: the real gameplay scene of the first Club Hunt mission after its
// briefing, with the player's rig, the level flow, the HUD and as many of the game's creatures as asked
// (the mission's own and more of the templates standing in rings around the clearing).

#include "ai/AICharacter.h"
#include "content/Content.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scene.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelHandler.h"
#include "levels/LevelsManager.h"
#include "levels/TextTyper.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hunt::bench {

struct Hunt {
    hunt::test::TempFolder data;
    std::unique_ptr<engine::Engine> engine;
    bool windowOpen = false;
};

// A fresh game on its own data folder with the first Club Hunt mission's scene loaded: headless, or
// drawn by the GL back end into an unpaced window of `window`'s size (offscreen without a display).
inline std::unique_ptr<Hunt> LoadHunt(std::optional<engine::WindowOptions> window = std::nullopt) {
    using namespace KorvelScripts;
    engine::Log::SetStderrEnabled(false);
    auto hunt = std::make_unique<Hunt>();
    engine::EngineConfig config;
    config.headless = !window.has_value();
    config.dataFolder = hunt->data.path().string();
    if (window) {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    hunt->engine = std::make_unique<engine::Engine>(config);
    if (window) {
        hunt->windowOpen = hunt->engine->Get<engine::Window>().Open(*window);
        engine::Renderer& renderer = hunt->engine->Get<engine::Renderer>();
        renderer.SetDrawToWindow(window->depthBuffer);
    }
    hunt::content::RegisterAll();
    engine::GameObject::Create("Boot")->AddComponent<MainManager>();
    hunt->engine->RunFrames(1);
    SO_MainManager& state = *SO_MainManager::Instance();
    state.SelectedSoLevels = state.SOs.ClubHuntLevels;
    state.SelectedSoLevels->SetSelectedLevelIndex(0);
    engine::SceneManager::LoadScene(state.SelectedSoScene()->BuildIndex);
    hunt->engine->RunFrames(2);
    return hunt;
}

// Closes the briefing and fills the level up to `creatures` standing in rings around the clearing.
inline void StartPlaying(Hunt& hunt, int creatures) {
    using namespace KorvelScripts;
    GamePlayManager::instance->Scripts.TextTyper->DeActive();
    LevelsManager& builder = *LevelsManager::instance;
    engine::Transform* root = builder.goLevels.at(static_cast<std::size_t>(builder.levelId))->transform();
    LevelHandler& handler = *builder.levelHandlers.at(static_cast<std::size_t>(builder.levelId));
    std::vector<std::string> kinds = hunt::content::prefabs::CreaturePrefabNames();
    for (int i = static_cast<int>(handler.aiCharacters.size()); i < creatures; ++i) {
        engine::GameObject* go =
            engine::Prefabs::Spawn(kinds[static_cast<std::size_t>(i) % kinds.size()], root);
        float angle = static_cast<float>(i) * 0.7f;
        float distance = 15.0f + static_cast<float>(i % 5) * 4.0f + static_cast<float>(i / 50) * 6.0f;
        go->transform()->SetPosition({std::sin(angle) * distance, 0.0f, 10.0f + std::cos(angle) * distance});
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, angle * 57.3f, 0.0f));
        handler.aiCharacters.emplace_back(go->GetComponent<AICharacter>());
    }
    hunt.engine->RunFrames(30); // past the creatures' start of acting
}

} // namespace hunt::bench
