/*
 * Builds the sniper and shotgun player rigs from one table of designs. Registration stores a
 * builder per design; a builder puts the body components on the root, hangs the cameras below it,
 * spawns the guns under the weapon camera and only then fills in the references between them,
 * since the components need objects that must exist first. The two cameras share the picture by
 * layer: the world goes to one, the guns in the hands to the other. Registering also sets up the
 * machine-gun rig and the skin shots.
 */
#include "content/prefabs/RigPrefabs.h"

#include "content/prefabs/HunterFigure.h"
#include "content/prefabs/MachineGunRigPrefabs.h"
#include "content/prefabs/WeaponMainMaterial.h"
#include "content/prefabs/effects/SkinShotPrefabs.h"

#include "ai/FPSAIController.h"
#include "classic/AS_Bullet.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/sdk/FootstepSounds.h"
#include "framework/SO_Weapon.h"
#include "player/CharacterMotor.h"
#include "player/DemoShooting.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/PlayerDeath.h"
#include "player/PlayerHandler.h"
#include "player/SelfDamage.h"

namespace hunt::content::prefabs {
namespace {

using engine::GameObject;
using engine::Resources;
using engine::Vector3;

// What differs between the rigs: the primary gun and the bullet's damage.
struct RigDesign {
    // Also the key that finds the rig's weapon material and its skin shots, so it must equal the
    // prefab name in the weapon data.
    const char* prefab;
    const char* gun;
    int damage;
};

// The table is static because the registered builders keep references to its elements; it must not
// be copied or resized after registration.
const std::vector<RigDesign>& Designs() {
    static const std::vector<RigDesign> designs = {
        {"Rig_Sniper_1", "Gun_SniperRifle", 60},  {"Rig_Sniper_2", "Gun_BoltActionRifle", 70},
        {"Rig_Sniper_3", "Gun_SniperRifle", 80},  {"Rig_Sniper_4", "Gun_BoltActionRifle", 90},
        {"Rig_Sniper_5", "Gun_SniperRifle", 100}, {"Rig_Shotgun_1", "Gun_PumpShotgun", 25},
        {"Rig_Shotgun_2", "Gun_PumpShotgun", 30}, {"Rig_Shotgun_3", "Gun_PumpShotgun", 35},
        {"Rig_Shotgun_4", "Gun_PumpShotgun", 40},
    };
    return designs;
}

// The rewarded second gun of every rig.
constexpr const char* kCrossbow = "Gun_Crossbow";
// The crossbow's bolt hits as hard as a good rifle.
constexpr int kCrossbowDamage = 80;
// Body measures: capsule height and radius, eye height above the root.
constexpr float kHeight = 2.0f;
constexpr float kRadius = 0.4f;
// The root sits at the middle of the 2.0 capsule, so 0.7 above it puts the eyes 1.7 above the
// soles.
constexpr float kEyeHeight = 0.7f;
// Where a gun sits in front of the weapon camera.
const Vector3 kGunInHands{0.16f, -0.19f, 0.52f};

// Returns null when the prefab does not spawn or has no Gun on its root, so callers must check the
// result.
Gun* HoldGun(const char* prefab, engine::Transform* hands, int damage) {
    GameObject* go = engine::Prefabs::Spawn(prefab, hands);
    if (go == nullptr) {
        return nullptr;
    }
    go->transform()->SetLocalPosition(kGunInHands);
    // The whole model changes layer, children included; a part left on another layer would be
    // drawn by the view camera instead.
    HunterFigure::SetLayerRecursively(go, kWeaponLayer);
    // The search includes inactive objects, and only the first bullet found gets the damage,
    // replacing the value from the gun prefab.
    if (auto* bullet = go->GetComponentInChildren<AS_Bullet>(true)) {
        bullet->Damage = damage;
    }
    return go->GetComponent<Gun>();
}

engine::Camera* AddViewCamera(GameObject* go) {
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(1000.0f);
    // Every layer but the weapon one: with layer 12 the shift gives 4096, and the complement
    // clears just that bit. Without it the guns would be drawn by both cameras.
    camera->SetCullingMask(~(1 << kWeaponLayer));
    return camera;
}

// The near plane of 0.01 keeps a gun held close to the eye from being cut open, and 5 units of
// depth are plenty for something in the hands.
engine::Camera* AddWeaponCamera(GameObject* go) {
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetNearClipPlane(0.01f);
    camera->SetFarClipPlane(5.0f);
    camera->SetDepth(1.0f);
    // Clearing only the depth keeps the world picture already drawn and lets the gun cover it, so
    // the barrel does not vanish into a nearby wall.
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->SetCullingMask(1 << kWeaponLayer);
    return camera;
}

// The main material of the weapon whose rig is `prefab`: the gun in the rig's hands wears its skin.
engine::Material* RigWeaponMaterial(const std::string& prefab) {
    auto names = [&](const KorvelScripts::SO_Weapon& w) { return w.GoPlayerWeapon.name() == prefab; };
    // The shotgun set is searched only when the sniper set gives no material. With neither, the
    // null result leaves the gun in its wood material.
    for (const char* set : {"SO_Weapons_Snipers", "SO_Weapons_Shotguns"}) {
        if (engine::Material* main = WeaponMainMaterial(set, names)) {
            return main;
        }
    }
    engine::Log::Warningf("rig '{}': no weapon names it with a main material", prefab);
    return nullptr;
}

// The body shown after the player's death, with the camera that watches it fall.
GameObject* BuildDeathView(engine::Transform* root) {
    GameObject* body = GameObject::Create("TPPlayer", root);
    // Half the height down, at -1.0, brings the figure's origin from the capsule's middle to its
    // soles.
    body->transform()->SetLocalPosition({0.0f, -kHeight * 0.5f, 0.0f});
    GameObject* figure =
        HunterFigure::Build("Body", body->transform(), "Mat_Player_Jacket", HunterFigure::Weapon::None);
    figure->AddComponent<PlayerDeath>();
    GameObject* watcher = GameObject::Create("DeathCamera", body->transform());
    watcher->transform()->SetLocalPosition({2.5f, 2.5f, -3.0f});
    // Aims at a point 0.6 above the figure's origin, so the watcher's position has to be set
    // before this. Both hang under the same body, and the aim holds wherever the rig is moved.
    watcher->transform()->LookAt(body->transform()->TransformPoint({0.0f, 0.6f, 0.0f}));
    AddViewCamera(watcher);
    // Switching off the parent also stops the death camera, which would otherwise draw during
    // play.
    body->SetActive(false);
    return body;
}

GameObject* BuildRig(const RigDesign& design) {
    GameObject* root = GameObject::Create(design.prefab);
    root->SetTag("Player");
    engine::Transform* t = root->transform();

    auto* body = root->AddComponent<engine::CharacterController>();
    body->SetHeight(kHeight);
    body->SetRadius(kRadius);
    root->AddComponent<CharacterMotor>();
    auto* controller = root->AddComponent<FPSController>();
    auto* switcher = root->AddComponent<GunHanddle>();
    auto* steps = root->AddComponent<engine::AudioSource>();
    steps->playOnAwake = false;
    steps->volume = 0.5f;
    auto* footsteps = root->AddComponent<engine::FootstepSounds>();
    footsteps->source = steps;
    for (const char* clip : {"Sfx_Footstep_1", "Sfx_Footstep_2"}) {
        footsteps->clips.emplace_back(Resources::Load<engine::AudioClip>(clip));
    }
    // The lambda holds a Ref instead of a raw pointer, so it can test whether the controller still
    // exists and answers false once it is gone.
    footsteps->isGrounded = [body = engine::Ref<engine::CharacterController>(body)] {
        return body && body->isGrounded();
    };
    root->AddComponent<FPSInputController>();
    auto* handler = root->AddComponent<PlayerHandler>();
    auto* health = root->AddComponent<SelfDamage>();
    root->AddComponent<FPSAIController>(); // the duel's rival; off outside the duel

    GameObject* pivot = GameObject::Create("FPSmain", t);
    pivot->transform()->SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    GameObject* view = GameObject::Create("FPScamera", pivot->transform());
    engine::Camera* viewCamera = AddViewCamera(view);
    view->SetTag("MainCamera");
    view->AddComponent<engine::AudioListener>();
    GameObject* weaponView = GameObject::Create("GunCamera", view->transform());
    engine::Camera* weaponCamera = AddWeaponCamera(weaponView);

    Gun* primary = HoldGun(design.gun, weaponView->transform(), design.damage);
    Gun* crossbow = HoldGun(kCrossbow, weaponView->transform(), kCrossbowDamage);
    if (primary != nullptr) {
        // Only the primary gun takes the rig's skin; the crossbow keeps the materials of its own
        // prefab.
        DressInWeaponMaterial(primary->gameObject(), RigWeaponMaterial(design.prefab));
    }

    controller->FPSCamera = view;
    controller->FPSmain = pivot;
    controller->GunView = weaponCamera;
    switcher->FPScamera = viewCamera;
    switcher->GunCamera = weaponCamera;
    switcher->playerHandlerRef = handler;
    // The primary goes into the list before the crossbow. A gun that failed to spawn is skipped,
    // so the list holds no nulls, but the crossbow then moves up to index 0.
    for (Gun* gun : {primary, crossbow}) {
        if (gun != nullptr) {
            gun->GunCamera = weaponCamera;
            switcher->Guns.emplace_back(gun);
        }
    }
    auto* effects = root->AddComponent<DemoShooting>();
    // Without a primary gun or its muzzle point, FirePoint keeps its default.
    if (primary != nullptr && primary->MuzzlePoint) {
        effects->FirePoint = primary->MuzzlePoint->gameObject();
    }
    for (const std::string& shot : SkinShotPrefabsOf(design.prefab)) {
        effects->Prefabs.emplace_back(shot);
    }
    handler->sGun = primary;
    handler->weaponBody = primary != nullptr ? primary->gameObject() : nullptr;
    handler->fpsCamera = viewCamera;
    handler->weaponCamera = weaponCamera;
    handler->tPPlayer = BuildDeathView(t);
    handler->playerDeathFx = Resources::Load<engine::AudioClip>("Sfx_Player_Death");
    health->playerHit = Resources::Load<engine::AudioClip>("Sfx_Player_Hit");
    health->TextureDamage = Resources::Load<engine::Texture2D>("Tex_Player_Damage");
    health->sPlayerHandler = handler;
    return root;
}

} // namespace

void RegisterRigPrefabs() {
    engine::LayerMask::SetLayerName(kWeaponLayer, "Weapon");
    for (const RigDesign& design : Designs()) {
        // Capturing by reference is sound here because `design` refers to an element of the static
        // table, not to a loop copy, and so outlives the loop.
        engine::Prefabs::Register(design.prefab, [&design] { return BuildRig(design); });
    }
    RegisterMachineGunRigPrefabs();
    RegisterSkinShotPrefabs();
}

// Lists this table's rigs alone; the machine-gun rig has its own list of names.
std::vector<std::string> RigPrefabNames() {
    std::vector<std::string> names;
    for (const RigDesign& design : Designs()) {
        names.emplace_back(design.prefab);
    }
    return names;
}

} // namespace hunt::content::prefabs
