/*
 * Builds three weapons on the bodies of the live guns, the two effect templates made for them, and
 * a first-person rig that carries the weapons. The pieces find each other by prefab name: the rig
 * spawns the weapons, and the effect builders spawn a base effect and add components to it.
 * RegisterAlternativeGunPrefabs ties names to builders, so a name changed there must change
 * wherever it is spawned or referenced. Cross references that need the rig's cameras or controller
 * are set by the rig, not by the weapon builders.
 */
#include "content/prefabs/AlternativeGunPrefabs.h"

#include "content/prefabs/GunPrefabs.h"
#include "content/prefabs/HunterFigure.h"
#include "content/prefabs/RigPrefabs.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_WeaponSounds.h"
#include "player/BackupGun.h"
#include "player/BulletShellHandler.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/Gun1.h"
#include "player/MecanimControl.h"
#include "player/WeaponHandler.h"
#include "player/WeaponSkinHandler.h"
#include "player/waitAndDestroy.h"

namespace hunt::content::prefabs {
namespace {

using engine::GameObject;
using engine::Resources;
using engine::Vector3;

// Where each weapon sits in front of the weapon camera.
const Vector3 kInHands{0.16f, -0.19f, 0.52f};
// Eye height above the rig's root and the body's capsule.
constexpr float kEyeHeight = 0.7f;
constexpr float kHeight = 2.0f;
constexpr float kRadius = 0.4f;
// A ground-hit copy stays this long.
constexpr float kGroundHitLife = 2.0f;

// The alternative guns' own templates and crosshair.
void DressAlternative(AlternativeGun& gun, bool throwsShells) {
    // Without shells, `Shell` keeps the component's own value.
    if (throwsShells) {
        gun.Shell = engine::Prefab("Vfx_SniperShell");
    }
    gun.MuzzleFX = engine::Prefab("Vfx_SniperMuzzle");
    gun.groundHitVfx = engine::Prefab("Vfx_GroundHit_Once");
    gun.Muzzle_ActionCam = engine::Prefab("Vfx_SniperMuzzle");
    // Copies the muzzle point as it stands now, so gun.MuzzlePoint must be set before this call; a
    // later change to it does not carry over.
    gun.MuzzlePoint_ActionCam = gun.MuzzlePoint;
    gun.CrosshairImg = Resources::Load<engine::Texture2D>("Tex_AltGun_Crosshair");
}

// Builds the body, adds gun component G and fills it in two passes. ConfigureGun comes first so
// that the templates set by DressAlternative have the last word. `name` is the new object's name,
// while `body` is the live gun whose model and settings are used. G must be usable as an
// AlternativeGun.
template <class G>
GameObject* BuildAlternativeGun(const char* name, const char* body, bool throwsShells) {
    GameObject* root = BuildGunBody(body, name);
    auto* gun = root->AddComponent<G>();
    ConfigureGun(*gun, body);
    DressAlternative(*gun, throwsShells);
    return root;
}

// Dresses the pump shotgun body with the data-driven weapon. It skips ConfigureGun, so fire mode,
// reload type, clip size and effects are all set here by hand.
GameObject* BuildWeaponHandler() {
    GameObject* root = BuildGunBody("Gun_PumpShotgun", "WeaponHandler_PumpShotgun");
    auto* weapon = root->AddComponent<WeaponHandler>();
    weapon->my.MecanimControl = root->GetComponent<MecanimControl>();
    weapon->my.AudioSource = root->GetComponent<engine::AudioSource>();
    weapon->my.TargetLayers = engine::Physics::DefaultRaycastLayers;
    // Looked up by name, so "MuzzlePoint" and "ShellSpawn" have to match the child names that the
    // gun body uses.
    weapon->my.MuzzleSpawnPoint = root->transform()->Find("MuzzlePoint");
    weapon->my.ShellSpawnPoint = root->transform()->Find("ShellSpawn");
    weapon->my.BulletShell = Resources::Load<KorvelScripts::SO_PoolObject>("Pool_HandlerShell");
    weapon->my.CrosshairImg = Resources::Load<engine::Texture2D>("Tex_AltGun_Crosshair");
    weapon->staticProperties.EnmFireMode = KorvelScripts::EnumFireModes::SemiAutomatic;
    // Progressive loading puts rounds in one at a time, so the clip of 6 set below is filled in
    // steps.
    weapon->staticProperties.EnmReloadType = KorvelScripts::EnumReloadTypes::Progressive;
    weapon->staticProperties.HasProgressiveEmptyReload = true;
    weapon->dynamicProperties.FireRate = 0.9f;
    weapon->dynamicProperties.AmmoPerClip = 6;
    weapon->dynamicProperties.KickForce = 6.0f;
    weapon->sfx = Resources::Load<KorvelScripts::SO_WeaponSounds>("SO_WeaponSounds_Handler");
    // Without the global state asset, `vfx` keeps its default and the weapon is still built.
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        weapon->vfx = state->SOs.Vfx;
    }
    root->AddComponent<WeaponSkinHandler>();
    return root;
}

// A copy of the plain ground hit that also carries a waitAndDestroy of 2 seconds. Gives null when
// the base effect cannot be spawned.
GameObject* BuildGroundHitOnce() {
    GameObject* hit = engine::Prefabs::Spawn("Vfx_GroundHit");
    if (hit != nullptr) {
        hit->AddComponent<waitAndDestroy>()->waitTime = kGroundHitLife;
    }
    return hit;
}

// The sniper shell effect with its own audio source and two clink sounds. Gives null when the base
// casing cannot be spawned.
GameObject* BuildHandlerShell() {
    GameObject* casing = engine::Prefabs::Spawn("Vfx_SniperShell");
    if (casing == nullptr) {
        return nullptr;
    }
    auto* source = casing->AddComponent<engine::AudioSource>();
    // The source must stay silent at creation; the clink belongs to BulletShellHandler.
    source->playOnAwake = false;
    auto* sound = casing->AddComponent<BulletShellHandler>();
    for (const char* clip : {"Sfx_Shell_Clink_1", "Sfx_Shell_Clink_2"}) {
        sound->Sounds.emplace_back(Resources::Load<engine::AudioClip>(clip));
    }
    // Called by hand once both clips are in the list, so that it works on the finished component.
    sound->OnValidate();
    return casing;
}

// Adds a camera with a 60 degree view; a caller that wants another angle sets it afterwards, as
// BuildRig does with 55 for the weapons. `mask` has one bit for each layer to draw.
engine::Camera* AddCamera(GameObject* go, float near, float far, int mask) {
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(near);
    camera->SetFarClipPlane(far);
    camera->SetCullingMask(mask);
    return camera;
}

// Nests body, pivot, view and weapon camera, then hangs the weapons under the last, so they follow
// the view. The controller gets its cameras before the weapons are spawned and linked back to it.
GameObject* BuildRig() {
    GameObject* root = GameObject::Create("Rig_AlternativeGuns");
    auto* body = root->AddComponent<engine::CharacterController>();
    body->SetHeight(kHeight);
    body->SetRadius(kRadius);
    root->AddComponent<CharacterMotor>();
    auto* controller = root->AddComponent<FPSController>();

    GameObject* pivot = GameObject::Create("FPSmain", root->transform());
    pivot->transform()->SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    GameObject* view = GameObject::Create("FPScamera", pivot->transform());
    view->SetTag("MainCamera");
    // Sees all layers except the weapons'. The weapon camera's mask is the exact opposite, so no
    // layer is drawn by both.
    engine::Camera* viewCamera = AddCamera(view, 0.1f, 1000.0f, ~(1 << kWeaponLayer));
    view->AddComponent<engine::AudioListener>();
    GameObject* weaponView = GameObject::Create("GunCamera", view->transform());
    engine::Camera* weaponCamera = AddCamera(weaponView, 0.01f, 5.0f, 1 << kWeaponLayer);
    weaponCamera->SetFieldOfView(55.0f);
    // The higher depth draws the weapons after the world, and clearing only depth keeps the
    // world's picture while stopping nearby walls from cutting into the gun.
    weaponCamera->SetDepth(1.0f);
    weaponCamera->SetClearFlags(engine::CameraClearFlags::Depth);
    controller->FPSCamera = view;
    controller->FPSmain = pivot;
    controller->GunView = weaponCamera;

    for (const char* weapon :
         {"Gun1_SniperRifle", "BackupGun_BoltActionRifle", "WeaponHandler_PumpShotgun"}) {
        GameObject* go = engine::Prefabs::Spawn(weapon, weaponView->transform());
        // A weapon that cannot be spawned is left out and the rig is built with the rest.
        if (go == nullptr) {
            continue;
        }
        go->transform()->SetLocalPosition(kInHands);
        // Must cover the children too: a part left on another layer would be drawn by the world
        // camera instead of the weapon camera.
        HunterFigure::SetLayerRecursively(go, kWeaponLayer);
        // The weapons need different links depending on their component: guns take both cameras,
        // while a WeaponHandler takes the view camera and the controller.
        if (auto* gun = go->GetComponent<GunBase>()) {
            gun->NormalCamera = viewCamera;
            gun->GunCamera = weaponCamera;
        }
        if (auto* handler = go->GetComponent<WeaponHandler>()) {
            handler->SetNormalCamera(viewCamera);
            handler->scripts.FpsMotor = controller;
        }
    }
    return root;
}

} // namespace

// The weapons are registered ahead of the rig that spawns them by the same names.
void RegisterAlternativeGunPrefabs() {
    engine::Prefabs::Register("Vfx_GroundHit_Once", BuildGroundHitOnce);
    engine::Prefabs::Register("Vfx_HandlerShell", BuildHandlerShell);
    engine::Prefabs::Register("Gun1_SniperRifle", [] {
        return BuildAlternativeGun<Gun1>("Gun1_SniperRifle", "Gun_SniperRifle", true);
    });
    engine::Prefabs::Register("BackupGun_BoltActionRifle", [] {
        return BuildAlternativeGun<BackupGun>("BackupGun_BoltActionRifle", "Gun_BoltActionRifle", true);
    });
    engine::Prefabs::Register("WeaponHandler_PumpShotgun", BuildWeaponHandler);
    engine::Prefabs::Register("Rig_AlternativeGuns", BuildRig);
}

} // namespace hunt::content::prefabs
