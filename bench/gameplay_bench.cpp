// The cost of one whole gameplay frame: the real gameplay scene of the first Club Hunt mission after
// its briefing, with the player's rig, the level flow, the HUD and fifty of the game's creatures (the
// mission's own and more of the templates standing around the clearing), stepped headless at 60
// frames per second. A second measure loads the whole scene, from the build list to the first frame.

#include "ai/AICharacter.h"
#include "content/Content.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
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

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KorvelScripts;

constexpr int kCreatures = 50;

struct Hunt {
    hunt::test::TempFolder data;
    std::unique_ptr<engine::Engine> engine;
};

// A fresh game on its own data folder with the first Club Hunt mission's scene loaded.
std::unique_ptr<Hunt> LoadHunt() {
    engine::Log::SetStderrEnabled(false);
    auto hunt = std::make_unique<Hunt>();
    engine::EngineConfig config;
    config.headless = true;
    config.dataFolder = hunt->data.path().string();
    hunt->engine = std::make_unique<engine::Engine>(config);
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

// Closes the briefing and fills the level up to fifty creatures standing in rings around the clearing.
void StartPlaying(Hunt& hunt) {
    GamePlayManager::instance->Scripts.TextTyper->DeActive();
    LevelsManager& builder = *LevelsManager::instance;
    engine::Transform* root = builder.goLevels.at(static_cast<std::size_t>(builder.levelId))->transform();
    LevelHandler& handler = *builder.levelHandlers.at(static_cast<std::size_t>(builder.levelId));
    std::vector<std::string> kinds = hunt::content::prefabs::CreaturePrefabNames();
    for (int i = static_cast<int>(handler.aiCharacters.size()); i < kCreatures; ++i) {
        engine::GameObject* go =
            engine::Prefabs::Spawn(kinds[static_cast<std::size_t>(i) % kinds.size()], root);
        float angle = static_cast<float>(i) * 0.7f;
        float distance = 15.0f + static_cast<float>(i % 5) * 4.0f;
        go->transform()->SetPosition({std::sin(angle) * distance, 0.0f, 10.0f + std::cos(angle) * distance});
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, angle * 57.3f, 0.0f));
        handler.aiCharacters.emplace_back(go->GetComponent<AICharacter>());
    }
    hunt.engine->RunFrames(30); // past the creatures' start of acting
}

void GameplayFrameWithTheRigFiftyCreaturesAndTheLevelFlow(benchmark::State& state) {
    std::unique_ptr<Hunt> hunt = LoadHunt();
    StartPlaying(*hunt);
    for (auto _ : state) {
        hunt->engine->Step(1.0f / 60.0f);
    }
    state.counters["creatures"] = static_cast<double>(engine::FindObjectsOfType<AICharacter>().size());
    state.counters["objects"] = static_cast<double>(engine::GameObject::All().size());
}
BENCHMARK(GameplayFrameWithTheRigFiftyCreaturesAndTheLevelFlow)->Unit(benchmark::kMillisecond);

void GameplaySceneLoadToTheFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Hunt> hunt = LoadHunt();
        benchmark::DoNotOptimize(hunt.get());
    }
}
BENCHMARK(GameplaySceneLoadToTheFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
