// The cost of the shot: a field of fifty creatures of the game's templates (deer, wolves, bears and
// gazelles in rows ahead of the hunter) and a thousand shots' worth of centre rays swept across it,
// first as bare ray casts with the hit-zone lookup each pellet makes, then as whole shots of a
// three-pellet gun with the game's data (the birds' scare, the bullet-camera check, damage through the
// hit zones, hit effects from the pools, sound).

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "content/Content.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/SO_MainManager.h"
#include "player/FPSController.h"
#include "player/Gun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;

constexpr int kCreatures = 50;
constexpr int kShots = 1000;

struct Field {
    std::unique_ptr<engine::Engine> engine;
    std::vector<AICharacter*> creatures;
    engine::Camera* view = nullptr;
    // Where each shot aims: every creature's body in turn, with every fifth shot between two of them.
    std::vector<engine::Quaternion> aims;
};

// The game's own global state and data, with its selected level being played.
void PlayALevel() {
    if (SO_MainManager* main = SO_MainManager::Instance()) {
        main->TempData.IsLevelPlaying = true;
    }
}

std::unique_ptr<Field> MakeField() {
    engine::Log::SetStderrEnabled(false);
    auto field = std::make_unique<Field>();
    engine::EngineConfig config;
    config.headless = true;
    field->engine = std::make_unique<engine::Engine>(config);
    hunt::content::RegisterAll();
    PlayALevel();

    const char* kinds[] = {"Deer", "Wolf", "Bear", "Gazelle"};
    for (int i = 0; i < kCreatures; ++i) {
        Vector3 at{static_cast<float>(i % 10 - 5) * 5.0f, 0.0f, 20.0f + static_cast<float>(i / 10) * 8.0f};
        GameObject* go = engine::Object::Instantiate(engine::Prefab(kinds[i % 4]), at,
                                                     engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        auto* creature = go->GetComponent<AICharacter>();
        creature->maxHealth = 1e9f; // the field stands through every shot
        field->creatures.push_back(creature);
    }

    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<engine::CharacterController>();
    rig->AddComponent<FPSController>();
    GameObject* view = GameObject::Create("View", rig->transform());
    view->transform()->SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    field->view = view->AddComponent<engine::Camera>();
    field->view->SetEnabled(false);

    field->engine->RunFrames(30); // past the start of acting: the field stands idle
    engine::Physics::SyncTransforms();
    Vector3 eye = view->transform()->position();
    for (int shot = 0; shot < kShots; ++shot) {
        const AICharacter* a = field->creatures[static_cast<std::size_t>(shot % kCreatures)];
        const AICharacter* b = field->creatures[static_cast<std::size_t>((shot + 1) % kCreatures)];
        Vector3 target = a->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
        if (shot % 5 == 4) {
            target = (target + b->transform()->position()) * 0.5f + Vector3(0.0f, 3.0f, 0.0f);
        }
        field->aims.push_back(engine::Quaternion::LookRotation(target - eye));
    }
    return field;
}

void ShotRaysIntoAFieldOf50Creatures(benchmark::State& state) {
    std::unique_ptr<Field> field = MakeField();
    engine::Transform* view = field->view->transform();
    int zonesStruck = 0;
    for (auto _ : state) {
        for (const engine::Quaternion& aim : field->aims) {
            view->SetRotation(aim);
            engine::Ray ray = field->view->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity,
                                         engine::Physics::DefaultRaycastLayers) &&
                hit.collider->gameObject()->GetComponent<BodyPart>() != nullptr) {
                ++zonesStruck;
            }
        }
    }
    benchmark::DoNotOptimize(zonesStruck);
    state.SetItemsProcessed(state.iterations() * kShots);
    state.counters["zones struck per 1000"] =
        static_cast<double>(zonesStruck) / static_cast<double>(state.iterations());
}
BENCHMARK(ShotRaysIntoAFieldOf50Creatures)->Unit(benchmark::kMillisecond);

void ShotsOfAThreePelletGunIntoAFieldOf50Creatures(benchmark::State& state) {
    std::unique_ptr<Field> field = MakeField();
    GameObject* held =
        engine::Object::Instantiate(engine::Prefab("Gun_PumpShotgun"), field->view->transform());
    field->engine->RunFrames(1);
    Gun* gun = held->GetComponent<Gun>();
    gun->NormalCamera = field->view;
    gun->BulletNum = 3;
    engine::Transform* view = field->view->transform();
    for (AICharacter* creature : field->creatures) {
        creature->currentHealth = 1e9f;
    }
    for (auto _ : state) {
        for (const engine::Quaternion& aim : field->aims) {
            view->SetRotation(aim);
            gun->timefire = -1.0f; // every request passes the fire rate
            gun->gunState = Gun::kReady;
            gun->AmmoIn = 1;
            gun->Clip = 1000;
            gun->Shoot();
        }
        // The pools take their effects back, as they would between shots of a real hunt.
        state.PauseTiming();
        field->engine->RunFor(3.0f, 1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kShots);
}
BENCHMARK(ShotsOfAThreePelletGunIntoAFieldOf50Creatures)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
