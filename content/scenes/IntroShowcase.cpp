/*
 * Builds the briefing's stage and fills a LevelIntroGos with what stands on it. Build places the
 * root first, because figures, cameras and models are positioned relative to it, then adds the
 * floor, the three figures, the level sets and a model for each creature prefab that can be
 * spawned. Figures and models are left inactive, so choosing what to show means activating one
 * figure and one model. Everything ends up on kShowcaseLayer, the one layer the figures' cameras
 * draw.
 */
#include "content/scenes/IntroShowcase.h"

#include "ai/AICharacter.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "content/prefabs/HunterFigure.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/SO_Animal.h"
#include "framework/SO_MainManager.h"
#include "levels/LevelIntroGos.h"

#include <algorithm>
#include <string>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::LevelIntroGos;

// The stage, out of sight of every map.
const Vector3 kStage{0.0f, 600.0f, 0.0f};
// Where the animal stands on the stage and the size it is shown at.
const Vector3 kAnimalSpot{0.9f, 0.0f, 0.0f};
// Upper limits for a model's height and its longer horizontal side; Model shrinks it until both
// hold.
constexpr float kShowHeight = 1.5f;
constexpr float kShowLength = 2.6f;

using prefabs::HunterFigure;

// A hunter figure with its weapon and the camera that frames the stage.
GameObject* Figure(const char* name, engine::Transform* stage, const char* jacket,
                   HunterFigure::Weapon weapon) {
    GameObject* figure = HunterFigure::Build(name, stage, jacket, weapon);
    figure->transform()->SetLocalPosition({-1.1f, 0.0f, 0.3f});
    figure->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 150.0f, 0.0f));

    GameObject* view = GameObject::Create("Showcase Camera", figure->transform());
    // The camera keeps the stage's frame whichever way the figure turns.
    view->transform()->SetParent(figure->transform(), true);
    // These are world positions, so the figure's own offset and turn do not shift the view, but
    // the root must already stand at kStage when this runs.
    view->transform()->SetPosition(kStage + Vector3{0.0f, 1.3f, -5.2f});
    view->transform()->LookAt(kStage + Vector3{0.0f, 0.8f, 0.0f});
    auto* camera = view->AddComponent<engine::Camera>();
    camera->SetDepth(5.0f);
    // The view takes the right part of the screen, 0.5 to 0.96 across and 0.14 to 0.86 up; the
    // depth above draws it over cameras of lower depth.
    camera->SetRect(engine::Rect(0.5f, 0.14f, 0.46f, 0.72f));
    camera->SetFieldOfView(32.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.16f, 0.2f, 0.17f, 1.0f));
    camera->SetCullingMask(1 << kShowcaseLayer);
    // This also switches off the camera below the figure, so an unused figure costs no second
    // view.
    figure->SetActive(false);
    return figure;
}

// A still model of a creature: its brain, body and hit zones switched off, sized to the stage.
GameObject* Model(const std::string& prefab, engine::Transform* stage) {
    GameObject* go = engine::Prefabs::Spawn(prefab, stage);
    if (go == nullptr) {
        return nullptr;
    }
    go->SetName(prefab + " Model");
    // Without the creature's tag, a search by tag does not take the model for a living animal.
    go->SetTag("Untagged");
    go->transform()->SetLocalPosition(kAnimalSpot);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, -120.0f, 0.0f));
    if (auto* brain = go->GetComponent<KorvelScripts::AICharacter>()) {
        brain->SetEnabled(false);
    }
    // The argument includes inactive children, so hit zones on hidden parts are switched off as
    // well.
    for (engine::Collider* collider : go->GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
    }
    engine::Bounds bounds;
    // The first renderer has to start the box: a default Bounds lies at the world's origin, and
    // growing it to a model at a height of 600 would make the size useless.
    bool first = true;
    for (engine::MeshRenderer* renderer : go->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (first) {
            bounds = renderer->bounds();
            first = false;
        } else {
            bounds.Encapsulate(renderer->bounds());
        }
    }
    if (!first) {
        Vector3 size = bounds.size();
        // The cap of 1 means small animals keep their size. One 3 high and 4 long gets min(1, 0.5,
        // 0.65) = 0.5. The 0.01 floors prevent a division by zero for flat or empty meshes.
        float scale = std::min({1.0f, kShowHeight / std::max(size.y, 0.01f),
                                kShowLength / std::max(std::max(size.x, size.z), 0.01f)});
        go->transform()->SetLocalScale({scale, scale, scale});
    }
    HunterFigure::SetLayerRecursively(go, kShowcaseLayer);
    go->SetActive(false);
    return go;
}

} // namespace

GameObject* IntroShowcase::Build() {
    GameObject* root = GameObject::Create("Intro Showcase");
    root->transform()->SetPosition(kStage);
    auto* intro = root->AddComponent<LevelIntroGos>();
    engine::Transform* stage = root->transform();

    GameObject* floor = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Stage");
    floor->transform()->SetParent(stage, false);
    floor->transform()->SetLocalPosition({0.0f, -0.05f, 0.0f});
    // The primitive cylinder is 2 high, so this one reaches 0.05 either way from its centre and
    // its top lies at the stage's zero, where figures and models stand.
    floor->transform()->SetLocalScale({5.0f, 0.05f, 5.0f});
    if (engine::Material* ground = engine::Resources::Load<engine::Material>("Mat_Showcase_Stage")) {
        floor->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(ground);
    }

    intro->DummyPlayerCharacter = Figure("Hunter", stage, "Mat_Player_Jacket", HunterFigure::Weapon::Rifle);
    intro->MachineGunCharacter =
        Figure("Gunner", stage, "Mat_Player_Jacket", HunterFigure::Weapon::MachineGun);
    intro->ChristmassCharacter = Figure("Santa", stage, "Mat_Player_Santa", HunterFigure::Weapon::Rifle);

    // Without the global state the stage is still built, only ModesLevels is not filled.
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        const auto& sos = state->SOs;
        intro->ModesLevels = {sos.ClubHuntLevels,     sos.AdventureLevels, sos.DinoHuntLevels,
                              sos.BirdHuntLevels,     sos.ProHuntLevels,   sos.MachineGunLevels,
                              sos.ChristmisHuntLevels};
    }
    for (const std::string& prefab : prefabs::CreaturePrefabNames()) {
        GameObject* model = Model(prefab, stage);
        // A prefab that cannot be spawned is left out, so neither list holds an entry without a
        // model.
        if (model == nullptr) {
            continue;
        }
        // Assets are matched by name: the prefab Deer needs an asset called Animal_Deer.
        engine::Ref<KorvelScripts::SO_Animal> animal =
            engine::Resources::Load<KorvelScripts::SO_Animal>("Animal_" + prefab);
        // Both lists refer to the same model object, so switching it on through one list shows it
        // for the other too.
        intro->ClsIntroAnimals.push_back({animal, model});
        intro->ClsIntroAnimalsMachine.push_back({animal, model});
    }
    // Done last to reach everything under the root, including the floor, which has not been given
    // the layer before.
    HunterFigure::SetLayerRecursively(root, kShowcaseLayer);
    return root;
}

} // namespace hunt::content::scenes
