// The game loop while the slow-motion bullet camera runs: a field of twenty creatures of the game's
// templates and the rifle's bullet template flying toward a far hit point with its time table,
// its camera following and its lerps running. One iteration is one frame of 1/60 s; a bullet that
// arrives is replaced by a fresh one.

#include "ai/AICharacter.h"
#include "content/Content.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "player/ActionBullet.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kCreatures = 20;

ActionBullet* Launch() {
    engine::Time::SetTimeScale(0.02f); // as the gun leaves it
    GameObject* copy = engine::Object::Instantiate(engine::Prefab("ActionBullet_SniperRifle"), Vector3::zero,
                                                   engine::Quaternion::identity);
    auto* bullet = copy->GetComponent<ActionBullet>();
    engine::RaycastHit hit;
    hit.point = Vector3(0.0f, 0.0f, 400.0f);
    hit.normal = Vector3::back;
    bullet->SpawnActionBullet(hit, nullptr);
    return bullet;
}

void GameLoopFramesWithTheBulletCameraFlying(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::EngineConfig config;
    config.headless = true;
    auto engine = std::make_unique<engine::Engine>(config);
    hunt::content::RegisterAll();
    if (KorvelScripts::SO_MainManager* main = KorvelScripts::SO_MainManager::Instance()) {
        main->TempData.IsLevelPlaying = true;
    }
    const char* kinds[] = {"Deer", "Wolf", "Bear", "Gazelle"};
    for (int i = 0; i < kCreatures; ++i) {
        Vector3 at{static_cast<float>(i % 5 - 2) * 6.0f, 0.0f, 30.0f + static_cast<float>(i / 5) * 10.0f};
        engine::Object::Instantiate(engine::Prefab(kinds[i % 4]), at,
                                    engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    }
    engine->RunFrames(30);
    engine::Ref<ActionBullet> bullet = Launch();
    int flights = 1;
    for (auto _ : state) {
        engine->RunFrames(1, 1.0f / 60.0f);
        if (!bullet || bullet->isHit) {
            state.PauseTiming();
            engine->RunFor(2.0f, 1.0f / 60.0f); // the end of the sequence
            bullet = Launch();
            ++flights;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["flights"] = flights;
}
BENCHMARK(GameLoopFramesWithTheBulletCameraFlying)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
