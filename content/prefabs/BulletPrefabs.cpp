#include "content/prefabs/BulletPrefabs.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdk/SmoothFollow.h"
#include "player/ActionBullet.h"
#include "player/bulletRotation.h"
#include "player/bulletRotation_Backup_2022_02_23.h"
#include "player/camerSlowMo.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace hunt::content::prefabs {
namespace {

using engine::GameObject;
using engine::Vector3;
using Step = ActionBullet::ClsLifeCycle;

Step At(float changeAt, float timeScale, float lerpSpeed) {
    Step step;
    step.ChangeAt = changeAt;
    step.TargetTimeScale = timeScale;
    step.LerpSpeed = lerpSpeed;
    return step;
}

// Where the bullet camera rides: a little behind, above and beside the bullet.
const Vector3 kCameraSeat{0.06f, 0.03f, -0.25f};

// How one weapon's slow-motion bullet flies. At 60 frames a second every sequence starts slow enough
// to watch the bullet leave the muzzle (`start`), then after 0.8 s speeds up (`cruise`) so that a
// long shot crosses in a second or two, drops to a crawl when the camera is left behind so that the
// hit can be watched (`watch`), and ends about a second after the hit (`after`). The step timer
// grows once per playable step and frame, so with two steps a `ChangeAt` of 1.6 comes after 0.8 s.
struct Flight {
    float moveSpeed;
    float start;
    float cruise;
    float watch;
    float after;
};

struct BulletDesign {
    const char* prefab;
    const char* gun;
    Flight flight;
};

// Enough to finish the sturdiest animal with a chest hit.
constexpr float kDecisiveDamage = 400.0f;
// No sequence of these templates lasts longer than this many real seconds in flight.
constexpr float kFlightCap = 15.0f;
// The moment of the speed-up on the step timer, and how fast it comes.
constexpr float kCruiseAt = 1.6f;
constexpr float kCruiseLerp = 2.0f;
// A lerp speed that reaches its target within one frame.
constexpr float kAtOnce = 100.0f;

// A rifle bullet.
constexpr Flight kRifle{300.0f, 0.03f, 0.25f, 0.015f, 0.4f};

const std::vector<BulletDesign>& Designs() {
    static const std::vector<BulletDesign> designs = {
        {"ActionBullet_SniperRifle", "Gun_SniperRifle", kRifle},
        {"ActionBullet_BoltActionRifle", "Gun_BoltActionRifle", kRifle},
        // A slug: slower than a rifle bullet.
        {"ActionBullet_PumpShotgun", "Gun_PumpShotgun", {220.0f, 0.04f, 0.3f, 0.02f, 0.4f}},
        // A bolt: slow enough to be followed at a higher time scale.
        {"ActionBullet_Crossbow", "Gun_Crossbow", {90.0f, 0.08f, 0.6f, 0.04f, 0.5f}},
        // The machine gun's decisive round flies like a rifle bullet.
        {"ActionBullet_MachineGun", "Gun_MachineGun", kRifle},
    };
    return designs;
}

// One weapon's older bullet camera.
struct LegacyDesign {
    const char* prefab;
    const char* gun;
    int damage;
    bool shotgun;
};

const std::vector<LegacyDesign>& LegacyDesigns() {
    static const std::vector<LegacyDesign> designs = {
        {"bulletslow_SniperRifle", "Gun_SniperRifle", 400, false},
        {"bulletslow_BoltActionRifle", "Gun_BoltActionRifle", 400, false},
        {"bulletslow_PumpShotgun", "Gun_PumpShotgun", 400, true},
        {"bulletslow_Crossbow", "Gun_Crossbow", 400, false},
        {"bulletslow_MachineGun", "Gun_MachineGun", 400, false},
    };
    return designs;
}

// The older bullet flies at 0.6 units per real second in the gun's slow time: a long shot takes
// most of a minute.
constexpr float kLegacyFlightCap = 90.0f;

// The bullet model: a brass capsule laid along the flight.
GameObject* BulletBody(engine::Transform* parent) {
    GameObject* body = engine::CreatePrimitive(engine::PrimitiveType::Capsule, "BulletBody");
    body->transform()->SetParent(parent, false);
    body->transform()->SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    body->transform()->SetLocalScale(Vector3(0.015f, 0.03f, 0.015f));
    if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) {
        if (engine::Material* brass = engine::Resources::Load<engine::Material>("Mat_Bullet_Brass")) {
            renderer->SetSharedMaterial(brass);
        }
    }
    return body;
}

// The bullet's own camera with its own ear, drawn above the rig's views.
engine::Camera* BulletCamera(engine::Transform* parent) {
    GameObject* eye = GameObject::Create("BulletCamera", parent);
    eye->transform()->SetLocalPosition(kCameraSeat);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetNearClipPlane(0.01f);
    camera->SetDepth(5.0f);
    eye->AddComponent<engine::AudioListener>();
    return camera;
}

GameObject* BuildActionBullet(const char* name, const BulletDesign* design) {
    GameObject* root = GameObject::Create(name);
    auto* bullet = root->AddComponent<ActionBullet>();
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    bullet->ASBulletSfx = sound;
    GameObject* body = BulletBody(root->transform());
    engine::Camera* camera = BulletCamera(root->transform());
    bullet->bulletBody = body->transform();
    bullet->rotationTarget = body->transform();
    bullet->tBulletCamera = camera->transform();
    bullet->bulletCamera = camera;
    if (design != nullptr) {
        const Flight& f = design->flight;
        bullet->damage = kDecisiveDamage;
        bullet->moveSpeed = f.moveSpeed;
        bullet->LifeCycleTime = {At(0.0f, f.start, kAtOnce), At(kCruiseAt, f.cruise, kCruiseLerp)};
        bullet->LifeCycleCameraUnparent = At(0.0f, f.watch, kAtOnce);
        bullet->LifeCycleMinDistanceReached = At(0.0f, f.after, kAtOnce);
        bullet->maxFlightRealTime = kFlightCap;
    }
    return root;
}

// Children in the order the older bullet reads them: the model first, then the holder of the
// camera, then the camera's seat.
template <class Component>
GameObject* BuildLegacyBullet(const char* name, const LegacyDesign* design) {
    GameObject* root = GameObject::Create(name);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    GameObject* model = BulletBody(root->transform());
    GameObject* holder = GameObject::Create("CameraHolder", root->transform());
    engine::Camera* camera = BulletCamera(holder->transform());
    auto* watcher = camera->gameObject()->AddComponent<camerSlowMo>();
    watcher->LookAtTarget = model->transform();
    auto* follower = camera->gameObject()->AddComponent<engine::SmoothFollow>();
    follower->target = model->transform();
    follower->SetEnabled(false);
    GameObject* seat = GameObject::Create("CameraSeat", root->transform());
    seat->transform()->SetLocalPosition(kCameraSeat);
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;

    auto* bullet = root->AddComponent<Component>();
    bullet->BulletSound = sound;
    bullet->bulletRayCast = engine::Physics::DefaultRaycastLayers;
    bullet->blood = engine::Prefab("Vfx_FleshHit");
    bullet->maxFlightRealTime = kLegacyFlightCap;
    if (design != nullptr) {
        bullet->Damage = design->damage;
        bullet->Shootgun = design->shotgun;
    }
    if constexpr (std::is_same_v<Component, bulletRotation>) {
        body->SetIsKinematic(true); // moved by its transform
    }
    return root;
}

} // namespace

const char* ActionBulletPrefabFor(const char* gunPrefab) {
    for (const BulletDesign& design : Designs()) {
        if (std::strcmp(design.gun, gunPrefab) == 0) {
            return design.prefab;
        }
    }
    return kActionBulletPrefab;
}

const char* LegacyBulletPrefabFor(const char* gunPrefab) {
    for (const LegacyDesign& design : LegacyDesigns()) {
        if (std::strcmp(design.gun, gunPrefab) == 0) {
            return design.prefab;
        }
    }
    return kLegacyBulletPrefab;
}

void RegisterBulletPrefabs() {
    engine::Prefabs::Register(kActionBulletPrefab,
                              [] { return BuildActionBullet(kActionBulletPrefab, nullptr); });
    for (const BulletDesign& design : Designs()) {
        engine::Prefabs::Register(design.prefab,
                                  [&design] { return BuildActionBullet(design.prefab, &design); });
    }
    engine::Prefabs::Register(kLegacyBulletPrefab,
                              [] { return BuildLegacyBullet<bulletRotation>(kLegacyBulletPrefab, nullptr); });
    engine::Prefabs::Register(kLegacyBulletBackupPrefab, [] {
        return BuildLegacyBullet<bulletRotation_Backup_2022_02_23>(kLegacyBulletBackupPrefab, nullptr);
    });
    for (const LegacyDesign& design : LegacyDesigns()) {
        engine::Prefabs::Register(
            design.prefab, [&design] { return BuildLegacyBullet<bulletRotation>(design.prefab, &design); });
    }
}

} // namespace hunt::content::prefabs
