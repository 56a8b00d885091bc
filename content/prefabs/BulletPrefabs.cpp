#include "content/prefabs/BulletPrefabs.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/ActionBullet.h"

namespace hunt::content::prefabs {
namespace {

using engine::GameObject;
using engine::Vector3;

// Bullet values a designer sets on a template.
struct BulletTuning {
    float damage;
    float moveSpeed;
};

GameObject* BuildActionBullet(const char* name, const BulletTuning* tuning) {
    GameObject* root = GameObject::Create(name);
    auto* bullet = root->AddComponent<ActionBullet>();
    if (tuning != nullptr) {
        bullet->damage = tuning->damage;
        bullet->moveSpeed = tuning->moveSpeed;
    }

    // A capsule stands along Y: lay it along the flight.
    GameObject* body = engine::CreatePrimitive(engine::PrimitiveType::Capsule, "BulletBody");
    body->transform()->SetParent(root->transform(), false);
    body->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    body->transform()->SetLocalScale(Vector3(0.015f, 0.03f, 0.015f));
    if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) {
        if (engine::Material* brass = engine::Resources::Load<engine::Material>("Mat_Bullet_Brass")) {
            renderer->SetSharedMaterial(brass);
        }
    }

    GameObject* eye = GameObject::Create("BulletCamera", root->transform());
    eye->transform()->SetLocalPosition(Vector3(0.06f, 0.03f, -0.25f));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetNearClipPlane(0.01f);
    camera->SetDepth(5.0f);
    eye->AddComponent<engine::AudioListener>();

    bullet->bulletBody = body->transform();
    bullet->tBulletCamera = eye->transform();
    bullet->bulletCamera = camera;
    return root;
}

} // namespace

void RegisterBulletPrefabs() {
    engine::Prefabs::Register(kActionBulletPrefab,
                              [] { return BuildActionBullet(kActionBulletPrefab, nullptr); });
    engine::Prefabs::Register(kHuntingActionBulletPrefab, [] {
        static constexpr BulletTuning hunting{400.0f, 400.0f};
        return BuildActionBullet(kHuntingActionBulletPrefab, &hunting);
    });
}

} // namespace hunt::content::prefabs
