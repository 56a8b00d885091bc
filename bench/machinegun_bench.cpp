// The game loop with the machine-gun rig firing continuously into a field of fifty creatures of the
// game's templates: spread rays, damage, decals, tracers, casings and reloads. One iteration is one
// frame of 1/60 s; the creatures are made hardy so that the field stays full, and the reserve never
// runs dry.

#include "ai/AICharacter.h"
#include "content/Content.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "player/machinegun.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kCreatures = 50;
constexpr float kHardy = 1.0e9f;

void GameLoopFramesWithTheMachineGunFiring(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::EngineConfig config;
    config.headless = true;
    auto engine = std::make_unique<engine::Engine>(config);
    hunt::content::RegisterAll();
    KorvelScripts::SO_MainManager* main = KorvelScripts::SO_MainManager::Instance();
    main->SelectedSoLevels = main->SOs.MachineGunLevels;
    main->SelectedSoLevels->SetSelectedLevelIndex(0);
    main->TempData.IsLevelPlaying = true;
    const char* kinds[] = {"Wolf", "Bear", "Deer", "Lion"};
    for (int i = 0; i < kCreatures; ++i) {
        Vector3 at{static_cast<float>(i % 10 - 5) * 2.0f, 0.0f, 15.0f + static_cast<float>(i / 10) * 6.0f};
        GameObject* go = engine::Object::Instantiate(engine::Prefab(kinds[i % 4]), at,
                                                     engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        if (auto* creature = go->GetComponent<KorvelScripts::AICharacter>()) {
            creature->maxHealth = creature->currentHealth = kHardy;
        }
    }
    GameObject* rig = engine::Object::Instantiate(engine::Prefab("Rig_MachineGun_1"),
                                                  Vector3(0.0f, 1.2f, 0.0f), engine::Quaternion::identity);
    engine->RunFor(1.5f, 1.0f / 60.0f);
    engine::Ref<machinegun> gun = rig->GetComponentInChildren<machinegun>(true);
    engine::Input::HoldButton("Fire1");
    for (auto _ : state) {
        engine->RunFrames(1, 1.0f / 60.0f);
        if (gun && gun->ammo < 40) {
            gun->ammo = 200;
        }
    }
    engine::Input::ReleaseButton("Fire1");
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(GameLoopFramesWithTheMachineGunFiring)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
