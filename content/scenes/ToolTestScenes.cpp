/*
 * Supplies the common parts of the tool test scenes and registers their builders with the scene
 * manager. A builder can call BuildStage for sky, light, ground and a titled canvas, then pass the
 * returned canvas transform to Readout for its text lines. Shape makes the solid props, and the
 * stage's own ground goes through it too. BuildStage adds no camera, so a scene that uses it needs
 * BuildCamera or a camera of its own.
 */
#include "content/scenes/ToolTestScenes.h"

#include "content/prefabs/CreatureLayers.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hunt::content::scenes {

using engine::GameObject;
using engine::Vector3;

namespace tools {

engine::Transform* BuildStage(const std::string& title, float size) {
    engine::RenderSettings::SetSkybox(engine::Resources::Load<engine::Material>("Sky_Day"));
    engine::RenderSettings::SetAmbientLight(engine::Color(0.40f, 0.42f, 0.46f));
    engine::RenderSettings::SetFog(false);
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(engine::Color(1.0f, 0.96f, 0.88f));
    engine::RenderSettings::SetSun(light);

    // The cube is one unit high and centred at -0.5, so it spans -1 to 0 and its top lies at
    // height 0. `solid` keeps its default, which gives the ground a box collider.
    GameObject* ground = Shape(engine::PrimitiveType::Cube, "Ground", {0.0f, -0.5f, 0.0f}, {size, 1.0f, size},
                               "Mat_Fallback_Ground");
    ground->SetTag("Ground");
    ground->SetLayer(prefabs::CreatureLayers::Ground);

    GameObject* canvas = menu::NewCanvas("Stage Canvas", 0);
    menu::Caption(menu::Box("Title", canvas->transform(), {0.5f, 1.0f}, {0.0f, -20.0f}, {1000.0f, 60.0f}),
                  title, 40, menu::kAccent);
    return canvas->transform();
}

engine::Camera* BuildCamera(const Vector3& eye, const Vector3& look, engine::Transform* parent) {
    GameObject* go = GameObject::Create("Main Camera", parent);
    go->SetTag("MainCamera");
    go->transform()->SetPosition(eye);
    // The turn comes after the move because the direction to `look` depends on where the camera
    // stands.
    go->transform()->LookAt(look);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(1000.0f);
    return camera;
}

GameObject* Shape(engine::PrimitiveType primitive, const std::string& name, const Vector3& position,
                  const Vector3& scale, const std::string& material, bool solid) {
    GameObject* go = engine::CreatePrimitive(primitive, name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    // When the material does not load, the primitive keeps the one it was created with.
    if (auto* paint = engine::Resources::Load<engine::Material>(material)) {
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
    }
    // Collider sizes are those of the unscaled primitive and do not take `scale` into account
    // here: radius 0.5 for a sphere, radius 0.5 and height 2 along axis 1 (Y) for a capsule, a
    // unit box for the rest.
    if (solid) {
        switch (primitive) {
        case engine::PrimitiveType::Sphere:
            go->AddComponent<engine::SphereCollider>(0.5f);
            break;
        case engine::PrimitiveType::Capsule:
            go->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, 1);
            break;
        default:
            go->AddComponent<engine::BoxCollider>(Vector3::one);
            break;
        }
    }
    return go;
}

engine::Text* Readout(engine::Transform* canvas, int row) {
    // Rows count up from 0 at a 40 unit step: row 0 sits 20 above the bottom edge and row 2 at
    // 100. Each box is 38 high, which leaves a gap of 2.
    auto* rect = menu::Box("Readout " + std::to_string(row), canvas, {0.0f, 0.0f},
                           {20.0f, 20.0f + 40.0f * static_cast<float>(row)}, {900.0f, 38.0f});
    return menu::Caption(rect, "", 28, menu::kText, false);
}

} // namespace tools

void RegisterToolTestScenes() {
    // Only the builder functions are handed over here; none of them is called. Index and name both
    // identify a scene, so each must stay unique.
    engine::SceneManager::RegisterBuildScene(92, "ShootingEnemyTest", tools::BuildShootingEnemyTest);
    engine::SceneManager::RegisterBuildScene(93, "ProjectileTest", tools::BuildProjectileTest);
    engine::SceneManager::RegisterBuildScene(94, "OlderControllerTest", tools::BuildOlderControllerTest);
    engine::SceneManager::RegisterBuildScene(95, "HitColliderTest", tools::BuildHitColliderTest);
    engine::SceneManager::RegisterBuildScene(96, "DeveloperScriptsTest", tools::BuildDeveloperScriptsTest);
}

} // namespace hunt::content::scenes
