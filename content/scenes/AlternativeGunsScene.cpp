/*
 * Builds the weapons' test scene from code whenever the scene manager runs the registered builder.
 * The managers and pools come first, so the effects and casings are set up before the rig with its
 * weapons is instantiated. The scenery, the deer and the scope overlay follow, then the bench and
 * the rig. Last the parts are joined: the guns get the overlay, and the bench gets the controller
 * and the list of weapons it switches between.
 */
#include "content/scenes/AlternativeGunsScene.h"

#include "content/scenes/AlternativeGunsBench.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/SceneManagers.h"
#include "content/scenes/ScenePools.h"

#include "ai/AICharacter.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/SO_Animal.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "player/AlternativeGun.h"
#include "player/FPSController.h"
#include "player/WeaponHandler.h"

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Resources;
using engine::Vector3;

constexpr int kBuildIndex = 91;
constexpr const char* kSceneName = "AlternativeGunsTest";

// One piece of scenery: a primitive with a material, a tag and a box collider of `box` (in the
// shape's own units) that shots and feet meet.
void Prop(engine::PrimitiveType shape, const char* name, const Vector3& position, const Vector3& scale,
          const Vector3& box, const char* material, const char* tag) {
    GameObject* go = engine::CreatePrimitive(shape, name);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->SetSize(box);
    if (shape == engine::PrimitiveType::Plane) {
        // A plane has no thickness, so its box hangs below it: with a height of 0.2 the centre
        // goes to -0.1 and the box spans -0.2 to 0. A centred box would stand 0.1 above the
        // visible ground.
        collider->SetCenter({0.0f, -box.y * 0.5f, 0.0f}); // the top face is the plane
    }
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->SetTag(tag);
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) {
        // A material that fails to load leaves the piece with the look the primitive came with;
        // its collider and tag are in place either way.
        if (engine::Material* look = Resources::Load<engine::Material>(material)) {
            renderer->SetSharedMaterial(look);
        }
    }
}

void BuildScenery() {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::SetFogDensity(0.006f);
    engine::RenderSettings::SetFogColor(engine::Color(0.72f, 0.78f, 0.82f));
    engine::RenderSettings::SetAmbientLight(engine::Color(0.38f, 0.40f, 0.42f));
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(engine::Quaternion::Euler(40.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(engine::Color(1.0f, 0.96f, 0.88f));
    engine::RenderSettings::SetSun(light);

    // The scale of 12 stretches the box of 10 to 120 units a side. Centred on z 30, the ground
    // runs from z -30 to 90 and so lies under the rig at 0 as well as the deer at 25.
    Prop(engine::PrimitiveType::Plane, "Ground", {0, 0, 30}, {12, 1, 12}, {10, 0.2f, 10},
         "Mat_Env_SavannaGround", "Ground");
    // The trunk's box is 2 high and scaled by 2.5, so it measures 5 and, centred at 2.5, stands on
    // the ground. The crown's box spans 4.5 to 6.5 and overlaps the trunk's top, which leaves no
    // gap between them.
    Prop(engine::PrimitiveType::Cylinder, "Tree", {-5, 2.5f, 20}, {0.8f, 2.5f, 0.8f}, {1, 2, 1},
         "Mat_Env_Bark", "Wood");
    Prop(engine::PrimitiveType::Sphere, "Crown", {-5, 5.5f, 20}, {3.5f, 2.5f, 3.5f}, {0.8f, 0.8f, 0.8f},
         "Mat_Env_Leaves", "Wood");
    // Half of the pond's height of 0.05 rises above the ground plane, so a shot from above meets
    // "Water" 0.025 before it would meet "Ground".
    Prop(engine::PrimitiveType::Cube, "Pond", {5, 0.0f, 16}, {5, 0.05f, 4}, {1, 1, 1}, "Mat_Env_Water",
         "Water");
}

// The deer the guns are tried on: it stands still, facing the rig.
void BuildTarget() {
    GameObject* deer = engine::Object::Instantiate(engine::Prefab("Deer"), Vector3(0.5f, 0.0f, 25.0f),
                                                   engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    if (deer == nullptr) {
        return;
    }
    if (auto* creature = deer->GetComponent<KorvelScripts::AICharacter>()) {
        creature->soAnimalType = Resources::Load<KorvelScripts::SO_Animal>("Animal_Deer");
        creature->enmStationType = KorvelScripts::AICharacter::EnmStationTypes::Stationary;
        creature->enmBehaviour = KorvelScripts::AICharacter::EnmBehaviours::None;
    }
}

// The alternative guns' scope overlay: a reticle over the zoomed view.
GameObject* BuildScopeOverlay() {
    GameObject* canvas = menu::NewCanvas("AlternativeGunsCanvas", 5);
    engine::RectTransform* overlay = menu::Cover("CrosshairZoom", canvas->transform());
    const engine::Color ink(0.0f, 0.0f, 0.0f, 0.85f);
    menu::Paint(menu::Box("Horizontal", overlay->transform(), {0.5f, 0.5f}, {0, 0}, {1280, 3}), ink);
    menu::Paint(menu::Box("Vertical", overlay->transform(), {0.5f, 0.5f}, {0, 0}, {3, 720}), ink);
    menu::Paint(menu::Box("Left", overlay->transform(), {0.0f, 0.5f}, {0, 0}, {320, 720}), ink);
    menu::Paint(menu::Box("Right", overlay->transform(), {1.0f, 0.5f}, {0, 0}, {320, 720}), ink);
    // Hidden from the start, so the reticle does not cover the view outside a zoom.
    overlay->gameObject()->SetActive(false);
    return overlay->gameObject();
}

void BuildAlternativeGuns() {
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    BuildMainManager(state);
    BuildAudioManager(state);
    // Without the global state the build stops here, and neither scenery, bench nor rig is made.
    if (state == nullptr) {
        engine::Log::Error("alternative guns scene: the global state is missing");
        return;
    }
    if (state->SOs.Vfx) {
        ScenePools::Build(*state->SOs.Vfx);
    }
    if (auto* casings = Resources::Load<KorvelScripts::SO_PoolObject>("Pool_HandlerShell")) {
        casings->FncStartPool(GameObject::Create("HandlerCasings")->transform());
    }
    BuildScenery();
    BuildTarget();
    GameObject* overlay = BuildScopeOverlay();

    auto* bench = GameObject::Create("AlternativeGunsBench")->AddComponent<AlternativeGunsBench>();
    GameObject* rig = engine::Object::Instantiate(engine::Prefab("Rig_AlternativeGuns"),
                                                  Vector3(0.0f, 1.05f, 0.0f), engine::Quaternion());
    if (rig == nullptr) {
        return;
    }
    bench->controller = rig->GetComponent<FPSController>();
    // The list's order is the order of Q: the alternative guns take the first indexes and the
    // data-driven weapon comes after them. With two guns and one handler these are 0, 1 and 2, so
    // the bench's default `selected` of 0 is a gun. The guns share the single overlay.
    for (AlternativeGun* gun : rig->GetComponentsInChildren<AlternativeGun>(true)) {
        gun->CrosshairZoom = overlay;
        bench->weapons.emplace_back(gun);
    }
    for (WeaponHandler* handler : rig->GetComponentsInChildren<WeaponHandler>(true)) {
        bench->weapons.emplace_back(handler);
    }
}

} // namespace

void RegisterAlternativeGunsScene() {
    engine::SceneManager::RegisterBuildScene(kBuildIndex, kSceneName, BuildAlternativeGuns);
}

} // namespace hunt::content::scenes
