// The cost of the live guns and the clip controllers per frame: a level with a hundred player guns
// firing and cycling through their clips, and five hundred creature-like models switching clips by
// name, stepped through the real frame loop (60 frames per second, physics step 0.02 s).

#include "content/prefabs/GunPrefabs.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/MecanimControl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Resources;

// MakeGuns deals out four gun prefabs in turn, so a hundred guns make 25 of each kind.
constexpr int kGuns = 100;
constexpr int kControllers = 500;
constexpr int kFrames = 1000;

// The global state of a level being played (no shell pool: the bench measures the guns, not the
// shells' physics).
void PlayALevel() {
    // Add hands back the stored asset, and these pointers link the tables: the weapon into
    // weapons, the level into levels, and both tables into main.
    auto* weapons = Resources::Add("Bench_Weapons", std::make_unique<SO_Weapons>());
    weapons->SoWeapons.emplace_back(Resources::Add("Bench_Weapon", std::make_unique<SO_Weapon>()));
    auto* levels = Resources::Add("Bench_Levels", std::make_unique<SO_Levels>());
    levels->SoLevel = Resources::Add("Bench_Level", std::make_unique<SO_Level>());
    auto* main = Resources::Add("SO_MainManager", std::make_unique<SO_MainManager>());
    main->SOs.Weapons = weapons;
    main->SOs.Vfx = Resources::Add("Bench_Vfx", std::make_unique<SO_Vfx>());
    main->SelectedSoLevels = levels;
    main->TempData.IsLevelPlaying = true;
}

// Gives every gun its own rig: the controllers on the root, a camera on a child, and the gun under
// that camera. The gun prefabs must be registered before this runs.
std::vector<Gun*> MakeGuns() {
    const char* kinds[] = {"Gun_SniperRifle", "Gun_PumpShotgun", "Gun_BoltActionRifle", "Gun_Crossbow"};
    std::vector<Gun*> guns;
    for (int i = 0; i < kGuns; ++i) {
        GameObject* rig = GameObject::Create("Rig");
        // Three units apart, from x = 0 to x = 297, so that the character controllers do not stand
        // inside one another.
        rig->transform()->SetPosition(engine::Vector3(static_cast<float>(i) * 3.0f, 0.0f, 0.0f));
        rig->AddComponent<engine::CharacterController>();
        rig->AddComponent<FPSController>();
        GameObject* view = GameObject::Create("View", rig->transform());
        auto* camera = view->AddComponent<engine::Camera>();
        camera->SetEnabled(false); // nothing to draw headless; the zoom still eases its field of view
        GameObject* held = engine::Object::Instantiate(engine::Prefab(kinds[i % 4]), view->transform());
        Gun* gun = held->GetComponent<Gun>();
        // The camera is made outside the gun's prefab, so the gun has to be given it before
        // ZoomToggle is called.
        gun->NormalCamera = camera;
        guns.push_back(gun);
    }
    return guns;
}

std::vector<MecanimControl*> MakeControllers() {
    std::vector<MecanimControl*> controllers;
    const char* clips[] = {"Idle", "Walk", "Run"};
    for (const char* name : clips) {
        auto* clip =
            Resources::Add(std::string("Bench_") + name,
                           std::make_unique<engine::AnimationClip>(name, 1.2f, engine::WrapMode::Loop));
        // The leg turns from -20 at 0 s to 20 at 1.2 s, passing 0 at 0.6 s, and jumps back when
        // the clip loops. "Leg" must match the name of the child made in the prefab below.
        clip->SetCurve("Leg", "localEulerAngles.x", engine::AnimationCurve::Linear(0, -20, 1.2f, 20));
    }
    // The capture copies the array of pointers, and they point at string literals, so the factory
    // stays valid after this function has returned.
    engine::Prefabs::Register("Bench_Creature", [clips] {
        GameObject* body = GameObject::Create("Creature");
        GameObject::Create("Leg", body->transform());
        auto* control = body->AddComponent<MecanimControl>();
        for (const char* name : clips) {
            auto record = std::make_shared<AnimationData>();
            record->clipName = name;
            record->clip = Resources::Load<engine::AnimationClip>(std::string("Bench_") + name);
            record->UseAnimationEvents = true;
            // The first event keeps its default time; the second lies at 0.5 s, inside the 1.2 s
            // clip.
            record->ClsAnimationEvents.resize(2);
            record->ClsAnimationEvents[1].EventTime = 0.5f;
            control->animations.push_back(std::move(record));
        }
        return body;
    });
    for (int i = 0; i < kControllers; ++i) {
        controllers.push_back(
            engine::Object::Instantiate(engine::Prefab("Bench_Creature"))->GetComponent<MecanimControl>());
    }
    return controllers;
}

// The fire request of a held trigger, gated as the fire operation gates it.
void HoldTrigger(Gun& gun) {
    // The time test is strict: with timefire 2.0 and FireRate 0.5, a request at 2.5 is refused and
    // one on the next frame passes. A refused request changes nothing, so this can be called every
    // frame.
    if (gun.gunState != Gun::kReady || gun.AmmoIn <= 0 ||
        !(engine::Time::time() > gun.timefire + gun.FireRate)) {
        return;
    }
    gun.boltout = false;
    gun.myMecanimControl->Play(gun.clsAnimations.Shoot);
    gun.ApplyPostShotRule();
}

void GunsAndClipControllersFor1000Frames(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        // The order matters: the engine comes before the objects, the prefabs are registered
        // before MakeGuns instantiates them, and the level state is set before the first frame
        // runs. A new engine per iteration keeps one round's spent ammunition out of the next.
        auto engine = std::make_unique<engine::Engine>();
        hunt::content::prefabs::RegisterGunPrefabs();
        PlayALevel();
        std::vector<Gun*> guns = MakeGuns();
        std::vector<MecanimControl*> controllers = MakeControllers();
        engine->Step(1.0f / 60.0f);
        // Even indices only, which in the four-prefab cycle are the sniper and bolt-action rifles;
        // the shotguns and crossbows stay unzoomed.
        for (std::size_t i = 0; i < guns.size(); i += 2) {
            guns[i]->ZoomToggle(); // half the guns look through their scopes
        }
        state.ResumeTiming();

        const char* behaviours[] = {"Idle", "Walk", "Run"};
        for (int frame = 0; frame < kFrames; ++frame) {
            for (Gun* gun : guns) {
                HoldTrigger(*gun);
            }
            // Every 20 frames one fifth of the controllers, 100 of them, switch: frame 0 starts at
            // index 0, frame 20 at 1, frame 80 at 4, frame 100 at 0 again. Each controller thus
            // switches once in 100 frames.
            if (frame % 20 == 0) {
                for (std::size_t i = static_cast<std::size_t>(frame % 100) / 20; i < controllers.size();
                     i += 5) {
                    // A controller's next turn comes five steps later, and 5 % 3 is 2, so it is
                    // asked for a different clip each time: index 0 gets Idle at frame 0, Run at
                    // 100, Walk at 200.
                    controllers[i]->CrossFade(behaviours[(static_cast<std::size_t>(frame / 20) + i) % 3],
                                              0.2f);
                }
            }
            engine->Step(1.0f / 60.0f);
        }
        state.PauseTiming();
        // Reset by hand because the end of the scope comes after ResumeTiming, where the teardown
        // would be timed.
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["frames"] = kFrames;
}
BENCHMARK(GunsAndClipControllersFor1000Frames)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
