/*
 * Builds the day and night gameplay scenes from one routine, whose flag picks the fog density and
 * which maps remain. The global state steers the rest: its selected level decides the map, and its
 * selected set decides which levels get creatures and whether the machine gun is armed.
 * BuildGameplay makes the managers, effect pools and map first, then the orchestrator and its HUD,
 * and last the level sets, which need the HUD's canvases. Missing map or layout data falls back to
 * a flat ground or default layouts, but a missing global state ends the build early.
 */
#include "content/scenes/GameplayScene.h"

#include "content/scenes/DesktopCursorLock.h"
#include "content/scenes/GameplayHud.h"
#include "content/scenes/IntroShowcase.h"
#include "content/scenes/LevelLayouts.h"
#include "content/scenes/LevelRootBuilder.h"
#include "content/scenes/MachineGunWeapons.h"
#include "content/scenes/MapDressing.h"
#include "content/scenes/SceneManagers.h"
#include "content/scenes/ScenePools.h"
#include "content/scenes/TutorialContent.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/AudioHandler.h"
#include "framework/AudioManager.h"
#include "framework/MainManager.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "framework/SO_Sounds.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelsManager.h"
#include "levels/MapHandler.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using KorvelScripts::SO_Levels;
using KorvelScripts::SO_MainManager;

// The layer that counts as ground for feet, creatures and shots.
constexpr int kGroundLayer = 8;
// Fog thickens after dark.
constexpr float kDayFogDensity = 0.006f;
// With exponential squared fog, the share of an object's colour that survives is exp(-(distance *
// density)^2). At 100 units that is about 70 percent by day and 44 percent by night, so a small
// change here shortens the sight of distant animals noticeably.
constexpr float kNightFogDensity = 0.009f;

// A flat ground with a sun, so that a level still plays when its map's environment is missing.
void BuildFallbackGround() {
    GameObject* ground = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Fallback Ground");
    ground->SetTag("Ground");
    ground->SetLayer(kGroundLayer);
    // The cube is one unit high, so its centre at -0.5 puts the walking surface exactly at height
    // 0. It reaches 200 units from the origin along each horizontal axis.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->transform()->SetLocalScale({400.0f, 1.0f, 400.0f});
    // The collider's size is local and is multiplied by the object's scale, so a unit box covers
    // the full 400 by 1 by 400 slab.
    ground->AddComponent<engine::BoxCollider>(engine::Vector3::one);
    if (engine::Material* grass = engine::Resources::Load<engine::Material>("Mat_Fallback_Ground")) {
        ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(grass);
    }
    GameObject* sun = GameObject::Create("Fallback Sun");
    sun->transform()->SetRotation(engine::Quaternion::Euler(45.0f, -30.0f, 0.0f));
    engine::RenderSettings::SetSun(sun->AddComponent<engine::Light>());
}

void BuildAmbience(SO_MainManager* state, bool river) {
    GameObject* go = GameObject::Create(river ? "River Sound" : "Ambient Sound");
    auto* source = go->AddComponent<engine::AudioSource>();
    // The source must not start by itself; the AudioHandler below is told to start it and to loop
    // it.
    source->playOnAwake = false;
    if (state != nullptr && state->SOs.Sounds) {
        source->outputAudioMixerGroup = state->SOs.Sounds->SfxOutputAudioMixerGroup;
    }
    auto* handler = go->AddComponent<KorvelScripts::AudioHandler>();
    handler->myAudioSource = source;
    handler->isRiverSfx = river;
    handler->autoPlayFromStart = true;
    handler->loop = true;
}

// The maps of the gameplay scenes, day and night alternating, day first: the map set-up keeps the one
// the selected level plays on.
constexpr const char* kMaps[] = {"Map_Forest_Day",     "Map_Forest_Night", "Map_Mountain_Day",
                                 "Map_Mountain_Night", "Map_Savanna_Day",  "Map_Savanna_Night"};

// The object is made inactive before the component is added, so the dressing does not wake until
// the map is switched on. That leaves time to set its kind and seed here, and its environment in
// FillMaps.
GameObject* InactiveDressing(const std::string& name, engine::Transform* parent, MapDressing::Kind kind,
                             unsigned seed) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    auto* dressing = go->AddComponent<MapDressing>();
    dressing->kind = kind;
    dressing->seed = seed;
    return go;
}

// The scene's maps, each with its bird-hunt and Christmas dressing, all unmade until the map set-up
// keeps one. The day scene holds the day maps and the night scene the night maps, as the designer's
// strip commands leave them.
void FillMaps(KorvelScripts::MapHandler& handler, bool night) {
    // Each map uses three seeds in a row, for itself, its buildings and its snowy trees. The first
    // map gets 1, 2 and 3, the second 4, 5 and 6, and the sixth ends at 18, so no two dressings
    // share a seed.
    unsigned seed = 1;
    for (const char* name : kMaps) {
        auto* settings = engine::Resources::Load<KorvelScripts::SO_MapSettings>(name);
        GameObject* map = InactiveDressing(name, nullptr, MapDressing::Kind::Map, seed);
        if (settings != nullptr) {
            map->GetComponent<MapDressing>()->environment = settings->Environment;
        }
        GameObject* buildings =
            InactiveDressing("Buildings", map->transform(), MapDressing::Kind::Buildings, seed + 1);
        GameObject* snow =
            InactiveDressing("Snow_Tree", map->transform(), MapDressing::Kind::SnowTrees, seed + 2);
        // A map whose settings failed to load is still listed, with a null in their place, which
        // keeps day and night alternating in the list.
        handler.Maps.push_back({name, settings, map, buildings, snow});
        seed += 3;
    }
    if (night) {
        handler.DeleteDayScenes();
    } else {
        handler.DeleteNightScenes();
    }
}

// The map of the selected level: the map set-up keeps it and applies the sky, light and fog; a level
// whose map is not among the scene's maps, or whose environment is missing, plays on a flat ground.
void BuildMap(SO_MainManager* state, bool night) {
    // These scene-wide fog values go in before the handler wakes, because the handler then applies
    // the level's own fog. Set afterwards, they would overwrite it.
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::SetFogDensity(night ? kNightFogDensity : kDayFogDensity);
    GameObject* holder = GameObject::Create("MapHandler");
    holder->SetActive(false); // its maps are listed before it wakes
    auto* maps = holder->AddComponent<KorvelScripts::MapHandler>();
    maps->soMainManager = state;
    // FillMaps gives each environment to the map's own dressing, so the handler is told not to
    // instantiate them as well.
    maps->instantiateEnvironments = false;
    FillMaps(*maps, night);
    bool environment = false;
    try {
        const engine::Ref<KorvelScripts::SO_MapSettings>& played = state->SelectedSoLevel()->SoMapSettings;
        // Both conditions are needed: the level's settings must name an environment, and those
        // settings must belong to a map still listed after FillMaps removed the other time of day.
        // A level set on Map_Forest_Night but played in the day scene fails the second test and
        // gets the flat ground. If the lookup throws, the flag also stays false.
        environment =
            played->Environment.valid() && std::any_of(maps->Maps.begin(), maps->Maps.end(),
                                                       [&](const KorvelScripts::MapHandler::ClsMaps& m) {
                                                           return m.SoMapSettings == played;
                                                       });
    } catch (const std::exception& error) {
        engine::Log::Warningf("gameplay scene: no map settings for the selected level ({})", error.what());
    }
    if (!environment) {
        BuildFallbackGround();
    }
    holder->SetActive(true);
    BuildAmbience(state, false);
    BuildAmbience(state, true);
}

// The level sets, in the order of the global state's references.
std::vector<SO_Levels*> LevelSets(const SO_MainManager& state) {
    // Unassigned sets are skipped, so the result may hold fewer than the eleven listed and a
    // position in it does not identify a particular set.
    const auto& sos = state.SOs;
    std::vector<SO_Levels*> sets;
    for (const engine::Ref<SO_Levels>* set :
         {&sos.ClubHuntLevels, &sos.AdventureLevels, &sos.DinoHuntLevels, &sos.BirdHuntLevels,
          &sos.ProHuntLevels, &sos.MachineGunLevels, &sos.ChristmisHuntLevels, &sos.ProHuntLevels_Gazelle,
          &sos.ProHuntLevels_Bear, &sos.ProHuntLevels_Ibex, &sos.ProHuntLevels_Lion}) {
        if (SO_Levels* levels = set->get()) {
            sets.push_back(levels);
        }
    }
    return sets;
}

void BuildLevelSets(SO_MainManager& state, const GameplayHud::Parts& hud) {
    const LevelLayouts* layouts = engine::Resources::Load<LevelLayouts>("LevelLayouts");
    // Declared outside the check because the pointer may refer to it for the whole loop below.
    LevelLayouts defaults;
    if (layouts == nullptr) {
        layouts = &defaults;
    }
    for (SO_Levels* set : LevelSets(state)) {
        GameObject* holder = GameObject::Create(set->Name);
        auto* builder = holder->AddComponent<KorvelScripts::LevelsManager>();
        builder->mySoLevels = set;
        builder->cnvHudNavigation = hud.hudNavigation;
        builder->cnvGamePlay = hud.gameplayCanvas;
        // Only the played set's levels get their creatures: every other builder removes itself with
        // its roots as soon as it is made.
        bool played = set == state.SelectedSoLevels.get();
        // Every level of every set gets its root built, with the flag marking those of the
        // selected set. If no set is selected, the flag is false throughout, since LevelSets
        // returns no null to match.
        for (int i = 0; i < static_cast<int>(set->SoLevels.size()); ++i) {
            LevelRootBuilder::Build(holder->transform(), *set, i, *layouts, played);
        }
    }
}

void BuildGameplay(bool night) {
    SO_MainManager* state = SO_MainManager::Instance();
    // The two managers accept a null state and are built ahead of the check, so they exist even in
    // a scene where no level can be played.
    BuildMainManager(state);
    BuildAudioManager(state);
    if (state == nullptr) {
        engine::Log::Error("gameplay scene: the global state is missing; no level can be played");
        return;
    }
    if (state->SelectedSoLevels && state->SelectedSoLevels->MachineGunPlayer) {
        GameObject::Create("Machine Gun Weapons")
            ->AddComponent<MachineGunWeapons>()
            ->Arm(engine::Resources::Load<KorvelScripts::SO_Weapons>(kMachineGunWeapons));
    }
    if (state->SOs.Vfx) {
        ScenePools::Build(*state->SOs.Vfx);
    }
    BuildMap(state, night);

    GameObject* orchestratorObject = GameObject::Create("GamePlayManager");
    auto* orchestrator = orchestratorObject->AddComponent<KorvelScripts::GamePlayManager>();
    // The HUD is built into an existing orchestrator, and the parts it returns are needed by
    // BuildLevelSets below, so these steps cannot change places.
    GameplayHud::Parts hud = GameplayHud::Build(*orchestrator);
    GameObject* uiCamera = GameObject::Create("UI Camera");
    auto* camera = uiCamera->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.05f, 0.07f, 0.06f, 1.0f));
    // An empty culling mask means this camera draws no scene layer, only its dark background. It
    // starts disabled, and the orchestrator holds it for when it is wanted.
    camera->SetCullingMask(0);
    camera->SetEnabled(false);
    orchestrator->UiCamera = camera;
    GameObject::Create("Desktop Cursor")->AddComponent<DesktopCursorLock>();

    IntroShowcase::Build();
    BuildLevelSets(*state, hud);
    BuildLevelTutorials(state);
}

} // namespace

// Registers both scenes without building either: each callback runs BuildGameplay when its scene
// is built. The layouts type is registered under the same name that BuildLevelSets loads, so the
// two strings must stay equal.
void RegisterGameplayScene() {
    engine::Resources::RegisterType<LevelLayouts>("LevelLayouts");
    engine::SceneManager::RegisterBuildScene(kGameplayDayIndex, kGameplayDayName,
                                             [] { BuildGameplay(false); });
    engine::SceneManager::RegisterBuildScene(kGameplayNightIndex, kGameplayNightName,
                                             [] { BuildGameplay(true); });
}

} // namespace hunt::content::scenes
