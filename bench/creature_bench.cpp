// The cost of a herd per frame: creatures of the game's templates standing idle, each with its clip
// controller, animator, kinematic hit zones and a behaviour loop measuring its distance to the player
// every frame, as a watching creature does.

#include "ai/AICharacter.h"
#include "content/Content.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "player/SelfDamage.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

void FrameWithIdlingCreatures(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    hunt::content::RegisterAll();
    Transform* player = GameObject::Create("Player")->transform();
    player->SetPosition(Vector3{0.0f, 1.0f, -20.0f});

    const char* kinds[] = {"Deer", "Wolf", "Bear", "Gazelle"};
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Vector3 at{static_cast<float>(i % 10) * 6.0f, 0.0f, static_cast<float>(i / 10) * 6.0f};
        GameObject* go = Object::Instantiate(Prefab(kinds[i % 4]), at, Quaternion::identity);
        auto* creature = go->GetComponent<KorvelScripts::AICharacter>();
        Ref<KorvelScripts::AICharacter> self(creature);
        creature->handleCheckForHostileTarget = creature->StartLoop([self, player] {
            self->distanceFromHostileTarget = self->GetDistanceFromTarget(player->position(), false);
        });
    }
    // Past the start of acting: every creature stands in its Idle clip.
    engine.RunFrames(30);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithIdlingCreatures)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

// A level's worth of living creatures: 200 of the game's templates wandering over a field, each
// watching the player with its perception loop (the player stands where some are alert).
void FrameWithWanderingWatchingCreatures(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    hunt::content::RegisterAll();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(8);
    ground->AddComponent<BoxCollider>(Vector3{400.0f, 1.0f, 400.0f}, Vector3{0.0f, -0.5f, 0.0f});
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition(Vector3{30.0f, 0.0f, 60.0f});
    player->AddComponent<SelfDamage>();

    const char* kinds[] = {"Deer", "Gazelle", "Goat", "Ibex"};
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Vector3 at{static_cast<float>(i % 20) * 8.0f - 80.0f, 0.0f, static_cast<float>(i / 20) * 8.0f};
        GameObject* go = Object::Instantiate(Prefab(kinds[i % 4]), at, Quaternion::identity);
        auto* creature = go->GetComponent<KorvelScripts::AICharacter>();
        creature->enmStationType = KorvelScripts::AICharacter::EnmStationTypes::Wander;
        creature->enmAreaShape = KorvelScripts::EnmAreaShapes::Circle;
        creature->areaRange = 4.0f;
    }
    // Past the start of acting: every creature wanders and watches.
    engine.RunFrames(30);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithWanderingWatchingCreatures)->Arg(200)->Unit(benchmark::kMillisecond);

// One perception step of a creature with the player inside its alert range.
void PerceptionStep(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    hunt::content::RegisterAll();
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition(Vector3{0.0f, 0.0f, 11.0f});
    player->AddComponent<SelfDamage>();
    GameObject* go = Object::Instantiate(Prefab("Deer"), Vector3{}, Quaternion::identity);
    auto* creature = go->GetComponent<KorvelScripts::AICharacter>();
    creature->alertRange = 12.0f;
    creature->detectRange = 10.0f;
    engine.RunFrames(30);
    for (auto _ : state) {
        creature->CheckForHostileTarget();
    }
}
BENCHMARK(PerceptionStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
