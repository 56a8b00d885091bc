/*
 * Registers a scene whose objects are all created in code when it is built. The build first makes
 * sure the saved state is loaded, then lays out land and waypoints, and then fills an inactive
 * LevelManager with missions, cutscene models and screens before switching it on.
 * GameManagerScript is created earlier, since the screens hand it the timer, fire images, end
 * panels and fader, and their buttons call back into it. The newer UiGamePlay is shared as well:
 * the GamePlayManager refers to it, and the sights are stored in it.
 */
#include "content/scenes/classic/ClassicHuntScene.h"

#include "ai/AnimalMovement.h"
#include "ai/WaypointGroup.h"
#include "classic/AS_Environment.h"
#include "classic/AS_SniperManager.h"
#include "classic/CutSceneManager.h"
#include "classic/GameManagerScript.h"
#include "classic/LevelManager.h"
#include "classic/MaterialScript.h"
#include "classic/MoveJeep.h"
#include "classic/MuzzleLookAt.h"
#include "classic/SceneFadeInOut.h"
#include "classic/TextTyper.h"
#include "classic/Timer.h"
#include "classic/snowFollow.h"
#include "content/prefabs/ClassicAnimalPrefabs.h"
#include "content/scenes/HudArt.h"
#include "content/scenes/classic/ClassicMissions.h"
#include "content/scenes/classic/ClassicUi.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MainManager.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "ui/UiGamePlay.h"

#include <cmath>
#include <string>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kGroundLayer = 8;
// Where the hunter stands and where the animals roam, in front of him.
const Vector3 kHunter{0.0f, 1.0f, 0.0f};
// Waypoints and target animals are placed relative to this point, so moving it moves them along.
// The protected prey has a fixed position of its own and would stay behind.
const Vector3 kPasture{0.0f, 0.0f, 38.0f};

} // namespace

// The MainManager object is created in any case, but the data is loaded just once: if the state is
// missing or already loaded, for example by an earlier scene, it is left as it is.
void BuildClassicState() {
    auto* manager = GameObject::Create("MainManager")->AddComponent<KorvelScripts::MainManager>();
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    if (state != nullptr && !state->isDataLoaded()) {
        // Keep this order. The manager needs the state before FirstGameRun is called, and the
        // first run is dealt with before the data is loaded.
        manager->SoMainManager = state;
        manager->FirstGameRun();
        state->FncLoadData();
    }
}

namespace {

void BuildLand() {
    GameObject* ground = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Terrain");
    ground->SetTag("Ground");
    ground->SetLayer(kGroundLayer);
    // The slab is 1 unit thick and centred at -0.5, so its top is at y = 0, the height used for
    // the waypoints and the animals.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->transform()->SetLocalScale({300.0f, 1.0f, 300.0f});
    // The collider has unit size in local space and is stretched by the object's scale, so it
    // matches the 300 by 1 by 300 slab.
    ground->AddComponent<engine::BoxCollider>(Vector3::one);
    // If the material cannot be loaded, the primitive keeps the one it came with.
    if (engine::Material* grass = engine::Resources::Load<engine::Material>("Mat_Fallback_Ground")) {
        ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(grass);
    }
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(engine::Quaternion::Euler(40.0f, -35.0f, 0.0f));
    engine::RenderSettings::SetSun(sun->AddComponent<engine::Light>());
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    // In this mode a share of exp(-(density * distance)^2) of the colour remains. At the pasture,
    // 38 units away, that is exp(-0.092), about 91 percent, and at the edge of the land, 150 units
    // away, about 24 percent.
    engine::RenderSettings::SetFogDensity(0.008f);
    // The kit's wind, a jeep on the track and a gun post watching the hunter.
    GameObject* environment = GameObject::Create("AS_Environment");
    environment->AddComponent<AS_Environment>()->WindSpeed = Vector3{0.4f, 0.0f, 0.0f};
    GameObject::Create("AS_SniperManager")->AddComponent<AS_SniperManager>();
    GameObject* jeep = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Jeep");
    jeep->transform()->SetPosition({-40.0f, 1.0f, 70.0f});
    jeep->transform()->SetLocalScale({2.0f, 1.6f, 4.0f});
    jeep->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    jeep->AddComponent<MoveJeep>();
    GameObject* post = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Gun Post");
    post->transform()->SetPosition({25.0f, 1.5f, 20.0f});
    post->transform()->SetLocalScale({0.3f, 1.5f, 0.3f});
    post->AddComponent<MuzzleLookAt>();
    GameObject::Create("Snow")->AddComponent<snowFollow>();
}

// The older animals' route through the pasture: a ring of waypoints.
void BuildRoute() {
    GameObject* group = GameObject::Create("WaypointGroup");
    group->AddComponent<WaypointGroup>();
    // Ten steps of 36 degrees close the full circle, which is stretched to 28 units across and 16
    // deep. Waypoint 0 is the farthest from the hunter at z = 46, and waypoint 5 the nearest at z
    // = 30.
    for (int i = 0; i < 10; ++i) {
        float angle = static_cast<float>(i) * 36.0f * engine::Mathf::Deg2Rad;
        GameObject::Create("Waypoint (" + std::to_string(i) + ")", group->transform())
            ->transform()
            ->SetPosition(kPasture + Vector3{std::sin(angle) * 14.0f, 0.0f, std::cos(angle) * 8.0f});
    }
}

// Mission objects with their animals, inactive until the hunt starts, and a rig pose each.
void BuildMissions(LevelManager& controller) {
    const auto& rows = ClassicMissions::Rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ClassicMissions::Row& row = rows[r];
        // Missions, timers, spawn points and levels get one entry per row in the same order, so
        // one index means the same mission in all four lists. A row that skipped one of them would
        // shift the later entries.
        controller.missions.push_back(row.mission);
        controller.timers.push_back(row.timeLimit);
        GameObject* pose = GameObject::Create("SpawnPoint " + std::to_string(r + 1));
        pose->transform()->SetPosition(kHunter);
        controller.spawnPoint.emplace_back(pose);
        GameObject* level = GameObject::Create("Level " + std::to_string(r + 1));
        // The level is switched off before any animal is put under it, so the animals join an
        // inactive object and do not begin to move while the scene is being built.
        level->SetActive(false);
        controller.level.emplace_back(level);
        int count = row.mission.targets;
        std::string prefab = ClassicMissions::AnimalPrefab(row.mission.species);
        for (int i = 0; i < count; ++i) {
            // The animals are spread evenly from -14 to 14: three stand at -14, 0 and 14. A single
            // one stands in the middle, and testing for it also avoids a division by zero.
            float across =
                count > 1 ? -14.0f + 28.0f * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
            // Even indices stand at z = 34 and odd ones at z = 42, so neighbours are staggered in
            // depth as well.
            Vector3 at = kPasture + Vector3{across, 0.0f, (i % 2 == 0 ? -4.0f : 4.0f)};
            GameObject* animal = engine::Object::Instantiate(
                engine::Prefab(prefab), at, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), level->transform());
            // In the prey missions the predators stalk the protected deer.
            if (AnimalMovement* mover =
                    animal != nullptr ? animal->GetComponent<AnimalMovement>() : nullptr) {
                // A null instance or one without AnimalMovement is passed over, and the build goes
                // on with the next animal.
                mover->prey = row.prey;
            }
        }
        // The protected animal comes on top of the row's target count. It hangs under the same
        // level object, so it is switched on and off together with its mission.
        if (row.prey) {
            engine::Object::Instantiate(engine::Prefab("Classic_Prey"), Vector3{34.0f, 0.0f, 12.0f},
                                        engine::Quaternion::Euler(0.0f, -90.0f, 0.0f), level->transform());
        }
    }
}

void BuildCutScene(LevelManager& controller) {
    auto* cutscene = GameObject::Create("CutScene")->AddComponent<CutSceneManager>();
    // The models share one spot, 6 units in front of the hunter, at height 1 - 1 = 0. They are
    // left inactive because two active ones would stand inside each other.
    auto model = [](const char* species) {
        GameObject* go = prefabs::BuildClassicAnimalModel(species);
        go->transform()->SetPosition(kHunter + Vector3{0.0f, -1.0f, 6.0f});
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
        go->SetActive(false);
        return engine::Ref<GameObject>(go);
    };
    // Two fields hold a different species from the one they are named after: Gazelle gets the deer
    // and Goat gets the ibex.
    cutscene->Gazelle = model("Deer");
    cutscene->Goat = model("Ibex");
    cutscene->Lion = model("Lion");
    cutscene->Bear = model("Bear");
    cutscene->Crocodile = model("Crocodile");
    controller.cutscene = cutscene;
}

GameObject* EndPanel(engine::Transform* canvas, const std::string& name, const std::string& title,
                     GameManagerScript& flow, bool complete) {
    GameObject* panel = ClassicUi::Box(name, canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 300.0f});
    ClassicUi::Panel(panel, ClassicUi::kPanel);
    ClassicUi::Label(
        ClassicUi::Box("Title", panel->transform(), {0.5f, 1.0f}, {0.0f, -30.0f}, {520.0f, 80.0f}), title,
        44);
    // The buttons copy this Ref and test it on the click, so a press after the flow object is gone
    // does nothing.
    engine::Ref<GameManagerScript> self(&flow);
    ClassicUi::Button("HOME", panel->transform(), {0.0f, 0.0f}, {40.0f, 40.0f}, {200.0f, 64.0f}, [self] {
        if (self) {
            self->Home();
        }
    });
    // The flag decides both the label and the action: true gives NEXT with NextLevel, false gives
    // REPLAY with Replay. The two must change together.
    ClassicUi::Button(complete ? "NEXT" : "REPLAY", panel->transform(), {1.0f, 0.0f}, {-40.0f, 40.0f},
                      {200.0f, 64.0f}, [self, complete] {
                          if (self) {
                              complete ? self->NextLevel() : self->Replay();
                          }
                      });
    panel->SetActive(false);
    return panel;
}

// The sights the rig's gun draws through the newer HUD: crosshair, scope and the on-target dot.
void BuildSights(engine::Transform* t, KorvelScripts::UiGamePlay& hud) {
    auto* art = t->gameObject()->AddComponent<HudArt>();
    // The scope hangs under this group, which is handed to the HUD as GosDependentOnZoom and
    // starts switched off. The crosshair hangs directly from the canvas, so switching the group
    // does not affect it.
    GameObject* zoomed = ClassicUi::Box("Zoomed", t, {0.5f, 0.5f}, {}, {});
    GameObject* scope = ClassicUi::Box("Scope", zoomed->transform(), {0.5f, 0.5f}, {}, {724.0f, 724.0f});
    hud.uiImages.Scope = ClassicUi::Panel(scope, engine::Color::white);
    hud.uiImages.Scope->SetSprite(art->Scope());
    // The sights lie in the middle of the screen. Raycasts are off so that they do not take
    // presses meant for something beneath them.
    hud.uiImages.Scope->SetRaycastTarget(false);
    zoomed->SetActive(false);
    hud.GosDependentOnZoom = zoomed;
    GameObject* cross = ClassicUi::Box("Crosshair", t, {0.5f, 0.5f}, {}, {48.0f, 48.0f});
    hud.uiImages.Crosshair = ClassicUi::Panel(cross, engine::Color::white);
    hud.uiImages.Crosshair->SetSprite(art->Crosshair());
    hud.uiImages.Crosshair->SetRaycastTarget(false);
    GameObject* dot = ClassicUi::Box("Target In Scope", t, {0.5f, 0.5f}, {0.0f, -28.0f}, {10.0f, 10.0f});
    hud.uiImages.TargetInScope = ClassicUi::Panel(dot, engine::Color(0.9f, 0.2f, 0.1f, 1.0f));
    hud.uiImages.TargetInScope->SetSprite(art->Dot());
    dot->SetActive(false);
}

void BuildScreens(LevelManager& controller, classic::TextTyper& briefing, GameManagerScript& flow,
                  KorvelScripts::UiGamePlay& sights) {
    // The three canvases are ordered 5, 10 and 20, so the menus cover the HUD and the fade covers
    // both.
    GameObject* hud = ClassicUi::Canvas("Classic HUD", 5);
    engine::Transform* t = hud->transform();
    BuildSights(t, sights);
    GameObject* counter = ClassicUi::Box("Remaining", t, {0.0f, 1.0f}, {30.0f, -24.0f}, {220.0f, 56.0f});
    ClassicUi::Panel(counter, ClassicUi::kPanel);
    GameObject* icon =
        ClassicUi::Box("Target Icon", counter->transform(), {0.0f, 0.5f}, {10.0f, 0.0f}, {36.0f, 36.0f});
    controller.deerIcon = ClassicUi::Panel(icon, ClassicUi::kButton);
    // Both icons take the same rectangle in the counter, so just one of them should be visible at
    // a time, depending on the mission's animal.
    controller.lionIcon = ClassicUi::Panel(
        ClassicUi::Box("Lion Icon", counter->transform(), {0.0f, 0.5f}, {10.0f, 0.0f}, {36.0f, 36.0f}),
        engine::Color(0.85f, 0.7f, 0.3f, 1.0f));
    controller.remainingDeers = ClassicUi::Label(
        ClassicUi::Box("Count", counter->transform(), {1.0f, 0.5f}, {-12.0f, 0.0f}, {150.0f, 50.0f}), "0", 34,
        engine::TextAnchor::MiddleRight);
    GameObject* timer = ClassicUi::Box("Timer", t, {0.5f, 1.0f}, {0.0f, -24.0f}, {200.0f, 56.0f});
    ClassicUi::Panel(timer, ClassicUi::kPanel);
    flow.timer = timer;
    flow.txtTimer =
        ClassicUi::Label(ClassicUi::Box("Time", timer->transform(), {0.5f, 0.5f}, {}, {}), "00:00", 34);
    // The flow gets the whole counter panel here and not just an icon, so hiding deerImg also
    // hides the number and both icons.
    flow.deerImg = counter;
    // The two fire controls are plain images with no click action attached here. The flow receives
    // them as objects.
    flow.fire1 = ClassicUi::Box("Fire1", t, {1.0f, 0.0f}, {-40.0f, 60.0f}, {110.0f, 110.0f});
    ClassicUi::Panel(flow.fire1.get(), engine::Color(0.7f, 0.15f, 0.1f, 0.8f));
    flow.fire2 = ClassicUi::Box("Fire2", t, {0.0f, 0.0f}, {40.0f, 60.0f}, {110.0f, 110.0f});
    ClassicUi::Panel(flow.fire2.get(), engine::Color(0.7f, 0.15f, 0.1f, 0.8f));
    engine::Ref<LevelManager> manager(&controller);
    ClassicUi::Button("INFRARED", t, {1.0f, 1.0f}, {-30.0f, -24.0f}, {180.0f, 56.0f}, [manager] {
        if (manager) {
            manager->InfraredFunc();
        }
    });

    GameObject* menus = ClassicUi::Canvas("Classic Menus", 10);
    engine::Transform* m = menus->transform();
    GameObject* instructions =
        ClassicUi::Box("Instructions", m, {0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 230.0f});
    ClassicUi::Panel(instructions, ClassicUi::kPanel);
    ClassicUi::Label(
        ClassicUi::Box("Heading", instructions->transform(), {0.5f, 1.0f}, {0.0f, -12.0f}, {860.0f, 40.0f}),
        "MISSION", 30);
    briefing.textComp = ClassicUi::Label(
        ClassicUi::Box("Briefing", instructions->transform(), {0.5f, 1.0f}, {0.0f, -56.0f}, {860.0f, 90.0f}),
        "", 30);
    engine::Ref<classic::TextTyper> typer(&briefing);
    briefing.button = ClassicUi::Button("START", instructions->transform(), {0.5f, 0.0f}, {0.0f, 20.0f},
                                        {240.0f, 64.0f}, [typer] {
                                            if (typer) {
                                                typer->DeActive();
                                            }
                                        });
    // START is switched off separately from the panel around it, so showing the instructions does
    // not bring it up. The typer holds the button and has to switch it on itself.
    briefing.button->SetActive(false);
    instructions->SetActive(false);
    briefing.Instructions = instructions;
    // A 1 by 1 image with alpha 0 gives the typer a valid object to work with while showing
    // nothing.
    briefing.Dimg = ClassicUi::Panel(
        ClassicUi::Box("Dim", instructions->transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}),
        engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The controller gets the canvas of the menus, not that of the HUD.
    controller.canvas = menus->GetComponent<engine::Canvas>();

    flow.gameOverPanel = EndPanel(m, "GameOver Panel", "MISSION FAILED", flow, false);
    flow.levelCompletePanel = EndPanel(m, "LevelComplete Panel", "MISSION COMPLETE", flow, true);
    GameObject* pause = ClassicUi::Box("Pause Panel", m, {0.5f, 0.5f}, {}, {400.0f, 200.0f});
    ClassicUi::Panel(pause, ClassicUi::kPanel);
    engine::Ref<GameManagerScript> self(&flow);
    ClassicUi::Button("RESUME", pause->transform(), {0.5f, 0.5f}, {}, {240.0f, 64.0f}, [self] {
        if (self) {
            self->Resume();
        }
    });
    pause->SetActive(false);
    flow.PauseMenuPanel = pause;
    GameObject* rate = ClassicUi::Box("Rateus Panel", m, {0.5f, 1.0f}, {0.0f, -90.0f}, {520.0f, 80.0f});
    ClassicUi::Panel(rate, ClassicUi::kPanel);
    ClassicUi::Label(rate, "Enjoying the hunt? Rate us!", 28);
    rate->SetActive(false);
    flow.RateusPanel = rate;

    // The infrared grading: a cold green wash over the view while the view is on.
    GameObject* infrared = ClassicUi::Box("Infrared Grading", t, {0.5f, 0.5f}, {}, {});
    ClassicUi::Panel(infrared, engine::Color(0.1f, 0.55f, 0.35f, 0.45f))->SetRaycastTarget(false);
    // The wash is created after the sights, counter and buttons and would be drawn over them. As
    // the first sibling it lies beneath them and tints just the view.
    infrared->transform()->SetAsFirstSibling();
    infrared->SetActive(false);
    controller.infraredEffect = infrared;
    auto* skins = GameObject::Create("MaterialScript")->AddComponent<MaterialScript>();
    // The order counts for code that picks by index: the fur is entry 0 and the white material
    // entry 1.
    skins->DeerMat = {engine::Resources::Load<engine::Material>("Mat_Creature_DeerFur"),
                      engine::Resources::Load<engine::Material>("Mat_Creature_White")};

    GameObject* fadeCanvas = ClassicUi::Canvas("Fade", 20);
    GameObject* fade = ClassicUi::Box("Fader", fadeCanvas->transform(), {0.5f, 0.5f}, {}, {});
    // The cover starts as opaque black, so the scene is hidden until the fader clears it. It lies
    // above the other canvases, so with raycasts on it could swallow their clicks even when it is
    // transparent.
    ClassicUi::Panel(fade, engine::Color(0.0f, 0.0f, 0.0f, 1.0f))->SetRaycastTarget(false);
    flow.fader = fade->AddComponent<SceneFadeInOut>();
}

void BuildClassicHunt() {
    BuildClassicState();
    // The newer level flow, for the fails that end a classic mission through it. It starts no newer
    // level here: it stays disabled, so only its fail and registration are used.
    GameObject* orchestratorObject = GameObject::Create("GamePlayManager");
    auto* orchestrator = orchestratorObject->AddComponent<KorvelScripts::GamePlayManager>();
    orchestrator->SetEnabled(false);
    auto* newerHud = GameObject::Create("UiGamePlay")->AddComponent<KorvelScripts::UiGamePlay>();
    // The component is passed on to BuildScreens as well, which fills in its scope, crosshair and
    // target dot later. Both uses must get the same instance.
    orchestrator->Scripts.UiGamePlay = newerHud;

    BuildLand();
    BuildRoute();
    GameObject* flowObject = GameObject::Create("GUI_Manager");
    // The flow must exist before BuildScreens, which stores panels in it and binds their buttons
    // to it.
    auto* flow = flowObject->AddComponent<GameManagerScript>();
    GameObject* controllerObject = GameObject::Create("LevelManager");
    controllerObject->SetActive(false); // wakes once its missions and screens are in
    auto* controller = controllerObject->AddComponent<LevelManager>();
    auto* briefing = controllerObject->AddComponent<classic::TextTyper>();
    BuildMissions(*controller);
    BuildCutScene(*controller);
    BuildScreens(*controller, *briefing, *flow, *newerHud);
    GameObject::Create("Timer")->AddComponent<classic::Timer>();
    // This wakes LevelManager and TextTyper with their lists and references complete. Anything
    // they need at the start has to be built above this line.
    controllerObject->SetActive(true);
}

} // namespace

void RegisterClassicHuntScene() {
    // The prefabs are registered at once, while the scene is built later, when the lambda is
    // called. BuildMissions then finds the animals by name.
    prefabs::RegisterClassicAnimalPrefabs();
    engine::SceneManager::RegisterBuildScene(kClassicHuntIndex, kClassicHuntName, [] { BuildClassicHunt(); });
}

} // namespace hunt::content::scenes
