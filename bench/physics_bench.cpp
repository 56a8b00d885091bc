// Physics costs the game pays often: one ray cast in a scene of 2,000 colliders (guns, ground probes),
// a character controller walking across a height-field terrain (the player and the creatures), and the
// step's sync of creatures' hit-zone boxes on animated bones.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace engine;

// Trees, rocks and creatures' hit zones scattered over 400 x 400 units.
void Scatter(int count) {
    Random::InitState(7);
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("thing");
        go->transform()->SetPosition(
            {Random::Range(-200.0f, 200.0f), Random::Range(0.0f, 4.0f), Random::Range(-200.0f, 200.0f)});
        go->transform()->SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
        switch (i % 3) {
        case 0:
            go->AddComponent<BoxCollider>(
                Vector3(Random::Range(0.5f, 3.0f), Random::Range(0.5f, 3.0f), 1.0f));
            break;
        case 1:
            go->AddComponent<SphereCollider>(Random::Range(0.2f, 1.5f));
            break;
        default:
            go->AddComponent<CapsuleCollider>(0.4f, Random::Range(1.0f, 6.0f));
            break;
        }
    }
}

void RaycastInSceneOf2000Colliders(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Scatter(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.02f);
    }
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        Vector3 from(Random::Range(-150.0f, 150.0f), 1.5f, Random::Range(-150.0f, 150.0f));
        Vector3 to(Random::Range(-150.0f, 150.0f), Random::Range(0.0f, 3.0f), Random::Range(-150.0f, 150.0f));
        rays.emplace_back(from, to - from);
    }
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast(rays[next], hit) ? 1 : 0;
        next = (next + 1) % rays.size();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastInSceneOf2000Colliders)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Walks forward at 4 m/s once per frame, pressed to the ground like the game's motor, falling with
// gravity when it leaves it.
class Walker : public Behaviour {
public:
    explicit Walker(CharacterController* controller) : controller_(controller) {}
    void Update() override {
        float dt = 1.0f / 60.0f;
        Vector3 walk(4.0f * dt, 0.0f, 1.5f * dt);
        fall_ = controller_->isGrounded() ? 0.0f : fall_ - 9.81f * dt;
        float down =
            controller_->isGrounded() ? std::max(controller_->stepOffset(), walk.magnitude()) : -fall_ * dt;
        controller_->Move(walk + Vector3::down * down);
        grounded += controller_->isGrounded() ? 1 : 0;
        ++frames;
    }
    long long grounded = 0;
    long long frames = 0;

private:
    CharacterController* controller_;
    float fall_ = 0.0f;
};

void ControllerWalking60FramesOverTerrain(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    const int resolution = 257;
    std::vector<float> heights(static_cast<std::size_t>(resolution) * resolution);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            heights[static_cast<std::size_t>(z) * resolution + x] =
                0.5f + 0.25f * std::sin(x * 0.11f) * std::cos(z * 0.07f) +
                0.05f * std::sin(x * 0.9f + z * 0.6f);
        }
    }
    GameObject* ground = GameObject::Create("terrain");
    ground->transform()->SetPosition({-250, 0, -250});
    ground->AddComponent<TerrainCollider>(resolution, Vector3(500, 20, 500), heights);
    GameObject* player = GameObject::Create("player");
    auto* controller = player->AddComponent<CharacterController>();
    controller->SetCenter({0, 1, 0});
    auto* walker = player->AddComponent<Walker>(controller);
    // Land first, then walk from the same spot in every round.
    player->transform()->SetPosition({0, 22, 0});
    for (int frame = 0; frame < 180 && !controller->isGrounded(); ++frame) {
        engine.Step(1.0f / 60.0f);
    }
    Vector3 start = player->transform()->position();
    for (auto _ : state) {
        player->transform()->SetPosition(start);
        for (int frame = 0; frame < 60; ++frame) {
            engine.Step(1.0f / 60.0f);
        }
    }
    state.counters["grounded share"] =
        static_cast<double>(walker->grounded) / static_cast<double>(walker->frames);
}
BENCHMARK(ControllerWalking60FramesOverTerrain)->Unit(benchmark::kMillisecond);

// A crowd of kinematic bodies like the game's creatures: a walking root with a body, and a skeleton of
// 14 bones, each carrying a box hit zone. Every frame the roots walk and every bone turns about one axis
// (as creature clips drive them), then one fixed step syncs them all.
void HitZoneSyncOnAnimatedBodies(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Random::InitState(11);
    struct Creature {
        Transform* root;
        std::vector<Transform*> bones;
    };
    std::vector<Creature> crowd;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("creature");
        go->transform()->SetPosition({Random::Range(-40.0f, 40.0f), 0.0f, Random::Range(-40.0f, 40.0f)});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        Creature c{go->transform(), {}};
        Transform* hip = GameObject::Create("hip", c.root)->transform();
        hip->SetLocalPosition({0, 1, 0});
        c.bones.push_back(hip);
        Transform* spine = hip;
        for (int s = 0; s < 4; ++s) { // spine, neck, head, jaw
            spine = GameObject::Create("spine", spine)->transform();
            spine->SetLocalPosition({0, 0.1f, 0.4f});
            c.bones.push_back(spine);
        }
        for (int leg = 0; leg < 4; ++leg) { // upper and lower leg
            Transform* upper = GameObject::Create("leg", hip)->transform();
            upper->SetLocalPosition({leg % 2 == 0 ? -0.3f : 0.3f, -0.2f, leg < 2 ? 0.6f : -0.4f});
            Transform* lower = GameObject::Create("shin", upper)->transform();
            lower->SetLocalPosition({0, -0.4f, 0});
            c.bones.push_back(upper);
            c.bones.push_back(lower);
        }
        Transform* tail = GameObject::Create("tail", hip)->transform();
        tail->SetLocalPosition({0, 0, -0.6f});
        c.bones.push_back(tail);
        for (Transform* bone : c.bones) {
            bone->gameObject()->AddComponent<BoxCollider>(Vector3(0.2f, 0.3f, 0.4f));
        }
        crowd.push_back(std::move(c));
    }
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.02f);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            Creature& c = crowd[i];
            c.root->Translate(0.0f, 0.0f, 0.02f);
            for (std::size_t b = 0; b < c.bones.size(); ++b) {
                float angle = 20.0f * std::sin(0.1f * static_cast<float>(frame + b + i));
                c.bones[b]->SetLocalRotation(Quaternion::Euler(angle, 0.0f, 0.0f));
            }
        }
        engine.Step(0.02f);
    }
}
BENCHMARK(HitZoneSyncOnAnimatedBodies)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
