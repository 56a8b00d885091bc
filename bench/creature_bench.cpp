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
BENCHMARK_MAIN();
