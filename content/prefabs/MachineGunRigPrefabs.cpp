/*
 * Builds the standing machine-gun player rig and the short-lived effects it refers to by prefab
 * name: casing, tracer, bullet hole and blood. The rig is a chain made from the top down, because
 * each object needs its parent: root, look pivot, view camera, weapon camera, sway, gun. Movement,
 * input and health sit on the root and the shooting ray on the view camera. The two cameras divide
 * the scene by the weapon layer, so the gun's objects must end up on that layer. The player
 * handler is wired last, once the gun and both cameras exist.
 */
#include "content/prefabs/MachineGunRigPrefabs.h"

#include "content/prefabs/BulletPrefabs.h"
#include "content/prefabs/CreatureLayers.h"
#include "content/prefabs/HunterFigure.h"
#include "content/prefabs/ModelParts.h"
#include "content/prefabs/RigPrefabs.h"
#include "content/prefabs/effects/SkinShotPrefabs.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdk/FootstepSounds.h"
#include "player/CharacterMotor.h"
#include "player/DemoShooting.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/GunHanddle.h"
#include "player/PlayerHandler.h"
#include "player/SelfDamage.h"
#include "player/VfxBloodColorSkinBased.h"
#include "player/camerarotate.h"
#include "player/gunsway.h"
#include "player/machinegun.h"
#include "player/playerrotate.h"
#include "player/raycastfire.h"
#include "player/shell.h"
#include "player/waitAndDestroy.h"
#include "player/weaponselector.h"

#include <string>

namespace hunt::content::prefabs {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Resources;
using engine::Vector3;

// Also the key under which BuildRig asks for the skin shot effects, so a rename has to reach that
// lookup too.
constexpr const char* kRig = "Rig_MachineGun_1";
// This name and the next three tie the registered effects to the references the gun and the ray
// firer hold. Both sides use the constants, so they can't drift apart.
constexpr const char* kShell = "Vfx_MachineGunShell";
constexpr const char* kTracer = "Vfx_Tracer";
constexpr const char* kBulletHole = "Vfx_BulletHole";
constexpr const char* kBloodSplat = "Vfx_BloodSplat";

// Body measures, as the other rigs.
constexpr float kHeight = 2.0f;
constexpr float kRadius = 0.4f;
// Measured from the rig root's origin, where the look pivot is attached.
constexpr float kEyeHeight = 0.7f;

// What a designer sets on the machine gun.
struct MachineGunDesign {
    // Both the gun's resting position and the place the model is built at. Aiming brings the
    // sideways offset from 0.14 to 0, which centres the gun in view.
    Vector3 normalPosition{0.14f, -0.17f, 0.45f};
    Vector3 aimPosition{0.0f, -0.1f, 0.36f};
    Vector3 retractPosition{0.14f, -0.5f, 0.3f};
    int projectiles = 1;
    float damage = 50.0f;
    float range = 100.0f;
    float recoil = 5.0f;
    // Becomes the gun's currentammo, with reserve as its ammo, so a new rig starts with 20 rounds
    // and 200 more.
    int magazine = 20;
    int reserve = 200;
    // Seconds a casing stays.
    float shellLife = 2.0f;
    // Seconds a tracer and a decal stay.
    float tracerLife = 0.06f;
    float decalLife = 6.0f;
};

// The machine gun's pieces never stop a shot.
constexpr ModelPartOptions kPieceOptions{.keepCollider = false};

// Adds a new source at each call and never reuses one. BuildWeapon relies on this to get two
// separate sources on the same object.
engine::AudioSource* Source(GameObject* go) {
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

// The weapon model, inactive until the weapon selector shows it.
machinegun* BuildWeapon(const MachineGunDesign& design, engine::Transform* hands, engine::Transform* firer,
                        engine::Transform* look, engine::Transform* root) {
    const Vector3 alongBarrel{90.0f, 0.0f, 0.0f};
    GameObject* go = GameObject::Create("MachineGun", hands);
    // Switched off before any component is added, so the whole setup below happens on an inactive
    // object.
    go->SetActive(false);
    engine::Transform* t = go->transform();
    t->SetLocalPosition(design.normalPosition);
    GameObject* model = EmptyAt("Model", t, Vector3::zero);
    const ModelPart parts[] = {
        {"Receiver", PrimitiveType::Cube, {0.0f, 0.0f, 0.0f}, {0.07f, 0.09f, 0.32f}, {}, "Mat_Gun_Blued"},
        {"Barrel",
         PrimitiveType::Cylinder,
         {0.0f, 0.015f, 0.34f},
         {0.025f, 0.2f, 0.025f},
         alongBarrel,
         "Mat_Gun_Blued"},
        {"Shroud",
         PrimitiveType::Cylinder,
         {0.0f, 0.015f, 0.24f},
         {0.045f, 0.1f, 0.045f},
         alongBarrel,
         "Mat_Gun_Polymer"},
        {"Stock", PrimitiveType::Cube, {0.0f, -0.02f, -0.25f}, {0.05f, 0.08f, 0.2f}, {}, "Mat_Gun_Polymer"},
        {"Grip",
         PrimitiveType::Cube,
         {0.0f, -0.08f, -0.06f},
         {0.035f, 0.09f, 0.04f},
         {15.0f, 0.0f, 0.0f},
         "Mat_Gun_Polymer"},
        {"Drum",
         PrimitiveType::Cylinder,
         {0.0f, -0.07f, 0.06f},
         {0.1f, 0.025f, 0.1f},
         {0.0f, 0.0f, 90.0f},
         "Mat_Gun_Blued"},
    };
    for (const ModelPart& part : parts) {
        AddModelPart(part, model->transform(), kPieceOptions);
    }
    auto* gun = go->AddComponent<machinegun>();
    // The eight visible rounds along the feed.
    engine::Ref<engine::Transform>* rounds[] = {&gun->bullet1, &gun->bullet2, &gun->bullet3, &gun->bullet4,
                                                &gun->bullet5, &gun->bullet6, &gun->bullet7, &gun->bullet8};
    // The array of pointers lets one loop fill eight separately named fields. Each round sits
    // 0.012 lower than the last: 0.04 for i = 0, down to 0.04 - 0.084 = -0.044 for i = 7.
    for (int i = 0; i < 8; ++i) {
        ModelPart round{"Round",
                        PrimitiveType::Cylinder,
                        {0.04f, 0.04f - 0.012f * static_cast<float>(i), 0.02f},
                        {0.01f, 0.02f, 0.01f},
                        alongBarrel,
                        "Mat_Vfx_Brass"};
        *rounds[i] = AddModelPart(round, model->transform(), kPieceOptions)->transform();
    }
    GameObject* muzzle = EmptyAt("Muzzle", t, {0.0f, 0.015f, 0.56f});
    ModelPart flash{"Flash", PrimitiveType::Sphere, {0.0f, 0.0f, 0.04f}, {0.06f, 0.06f, 0.12f},
                    {},      "Mat_Vfx_MuzzleFlash"};
    AddModelPart(flash, muzzle->transform(), kPieceOptions);
    // The flash is a child of the muzzle, so switching the muzzle on or off shows or hides it. The
    // gun gets this same object as its muzzle below.
    muzzle->SetActive(false);
    // A sibling of the muzzle and not its child, so the smoke isn't cut off when the muzzle is
    // switched off with its flash.
    GameObject* smoke = EmptyAt("MuzzleSmoke", t, {0.0f, 0.015f, 0.58f});
    auto* particles = smoke->AddComponent<engine::ParticleSystem>();
    particles->SetStartColor({0.75f, 0.75f, 0.72f, 0.35f});
    particles->SetStartSize(0.08f);
    particles->SetStartLifetime(0.4f);
    particles->SetStartSpeed(0.6f);
    // Holds the smoke back until something starts it.
    particles->Stop();

    gun->normalposition = design.normalPosition;
    gun->aimposition = design.aimPosition;
    gun->retractPos = design.retractPosition;
    gun->projectilecount = design.projectiles;
    gun->damage = design.damage;
    gun->range = design.range;
    gun->recoil = design.recoil;
    gun->currentammo = design.magazine;
    gun->ammo = design.reserve;
    gun->shell = engine::Prefab(kShell);
    gun->shellPos = EmptyAt("ShellPort", t, {0.05f, 0.02f, 0.05f})->transform();
    gun->muzzle = muzzle->transform();
    gun->muzzlesmoke = particles;
    // BuildRig passes the view camera's object here, the one that carries raycastfire. The recoil
    // target below is the pivot with camerarotate, and player is the rig's root.
    gun->rayfirer = firer;
    gun->recoilCamera = look;
    gun->player = root;
    // Two calls give two sources, so the shots and the gun's other sounds don't have to share one.
    gun->myAudioSource = Source(go);
    gun->fireAudioSource = Source(go);
    gun->emptySound = Resources::Load<engine::AudioClip>("Sfx_MachineGun_Empty");
    gun->fireSound = Resources::Load<engine::AudioClip>("Sfx_MachineGun_Fire");
    gun->readySound = Resources::Load<engine::AudioClip>("Sfx_MachineGun_Ready");
    gun->reloadSound = Resources::Load<engine::AudioClip>("Sfx_MachineGun_Reload");
    gun->reload2Sound = Resources::Load<engine::AudioClip>("Sfx_MachineGun_Reload2");
    auto* clips = go->AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    engine::Ref<engine::AnimationClip>* records[] = {&gun->fireAnim, &gun->reloadAnim, &gun->reload2Anim,
                                                     &gun->readyAnim};
    // Paired with the records above by index, so both lists must keep the same order: index 1
    // loads "MachineGun_Reload" into reloadAnim.
    const char* names[] = {"MachineGun_Fire", "MachineGun_Reload", "MachineGun_Reload2", "MachineGun_Ready"};
    for (int i = 0; i < 4; ++i) {
        engine::AnimationClip* clip = Resources::Load<engine::AnimationClip>(names[i]);
        // A clip that isn't found is skipped on both sides: it is neither added to the animation
        // component nor stored in the gun's field.
        if (clip != nullptr) {
            // Added under the clip's own name, which is the one to play it by, even if it should
            // differ from the asset name.
            clips->AddClip(clip, clip->name());
            *records[i] = clip;
        }
    }
    // Comes after all pieces are attached, because the walk reaches just what exists now. The
    // "FirePoint" that BuildRig adds afterwards is not covered, so anything visible added there
    // would need its layer set separately.
    HunterFigure::SetLayerRecursively(go, kWeaponLayer);
    return gun;
}

GameObject* BuildRig(const MachineGunDesign& design) {
    GameObject* root = GameObject::Create(kRig);
    root->SetTag("Player");
    engine::Transform* t = root->transform();
    auto* body = root->AddComponent<engine::CharacterController>();
    body->SetHeight(kHeight);
    body->SetRadius(kRadius);
    auto* motor = root->AddComponent<CharacterMotor>();
    // The rig stands: its look is its own, so the first-person controller only takes the mapper's calls.
    auto* controller = root->AddComponent<FPSController>();
    controller->motor = motor;
    controller->SetEnabled(false);
    root->AddComponent<GunHanddle>();
    auto* footsteps = root->AddComponent<engine::FootstepSounds>();
    // A source of its own on the root, apart from the gun's two.
    footsteps->source = Source(root);
    auto* input = root->AddComponent<FPSInputController>();
    auto* handler = root->AddComponent<PlayerHandler>();
    auto* health = root->AddComponent<SelfDamage>();
    root->AddComponent<playerrotate>();
    auto* selector = root->AddComponent<weaponselector>();
    auto* effects = root->AddComponent<DemoShooting>();

    GameObject* pivot = EmptyAt("FPSmain", t, {0.0f, kEyeHeight, 0.0f});
    pivot->AddComponent<camerarotate>();
    GameObject* view = GameObject::Create("FPScamera", pivot->transform());
    view->SetTag("MainCamera");
    auto* viewCamera = view->AddComponent<engine::Camera>();
    viewCamera->SetFieldOfView(65.0f);
    viewCamera->SetNearClipPlane(0.1f);
    viewCamera->SetFarClipPlane(1000.0f);
    // Clears the weapon layer's bit and keeps the others, the exact opposite of the weapon
    // camera's mask. Change both together, or the gun is drawn twice or not at all.
    viewCamera->SetCullingMask(~(1 << kWeaponLayer));
    view->AddComponent<engine::AudioListener>();
    GameObject* muzzlePoint = EmptyAt("MuzzlePoint", view->transform(), {0.14f, -0.15f, 1.0f});
    auto* firer = view->AddComponent<raycastfire>();
    firer->NormalCamera = viewCamera;
    firer->inputControl = input;
    firer->MuzzlePoint = muzzlePoint->transform();
    firer->mask = engine::LayerMask(engine::Physics::DefaultRaycastLayers);
    firer->lineprefab = engine::Prefab(kTracer);
    // Five surfaces share one bullet hole; blood alone has its own decal.
    firer->impactnormal = engine::Prefab(kBulletHole);
    firer->impactconcrete = engine::Prefab(kBulletHole);
    firer->impactwood = engine::Prefab(kBulletHole);
    firer->impactmetal = engine::Prefab(kBulletHole);
    firer->impactglass = engine::Prefab(kBulletHole);
    firer->impactblood = engine::Prefab(kBloodSplat);
    // "Gun_MachineGun" is a key for choosing the bullets here; the rig itself is registered under
    // another name.
    firer->sActionBullet = engine::Prefab(ActionBulletPrefabFor("Gun_MachineGun"));
    firer->bulletslow = engine::Prefab(LegacyBulletPrefabFor("Gun_MachineGun"));

    GameObject* weaponView = GameObject::Create("GunCamera", view->transform());
    auto* weaponCamera = weaponView->AddComponent<engine::Camera>();
    weaponCamera->SetFieldOfView(32.0f);
    weaponCamera->SetNearClipPlane(0.01f);
    weaponCamera->SetFarClipPlane(5.0f);
    // Drawn after the view camera, clearing depth but not colour. The gun therefore appears over
    // the finished scene and can't be cut off by a wall the player stands against.
    weaponCamera->SetDepth(1.0f);
    weaponCamera->SetClearFlags(engine::CameraClearFlags::Depth);
    weaponCamera->SetCullingMask(1 << kWeaponLayer);
    GameObject* sway = GameObject::Create("WeaponSway", weaponView->transform());
    sway->AddComponent<gunsway>()->root = t;
    // Hanging the gun under the sway object lets the sway move it without disturbing the resting
    // and aiming positions, which are local to that parent.
    machinegun* gun = BuildWeapon(design, sway->transform(), view->transform(), pivot->transform(), t);
    gun->weaponcamera = weaponCamera;
    // The gun is still inactive at this point; the selector receives it in that state.
    selector->Weapons.emplace_back(gun->transform());
    // The same spot as the muzzle smoke, so skin effects and smoke start together in space.
    effects->FirePoint = EmptyAt("FirePoint", gun->transform(), {0.0f, 0.015f, 0.58f});
    for (const std::string& shot : SkinShotPrefabsOf(kRig)) {
        effects->Prefabs.emplace_back(shot);
    }

    handler->MachineGun = gun;
    handler->fpsCamera = viewCamera;
    handler->weaponCamera = weaponCamera;
    handler->weaponBody = gun->gameObject();
    handler->playerDeathFx = Resources::Load<engine::AudioClip>("Sfx_Player_Death");
    health->playerHit = Resources::Load<engine::AudioClip>("Sfx_Player_Hit");
    health->sPlayerHandler = handler;
    return root;
}

// The visible casing is made without a collider, so the root carries the capsule and the
// rigidbody, and the casing follows it as a child.
GameObject* BuildShell() {
    GameObject* root = GameObject::Create(kShell);
    root->SetLayer(CreatureLayers::IgnoreRaycast);
    ModelPart casing{"Casing", PrimitiveType::Cylinder, {}, {0.01f, 0.02f, 0.01f}, {}, "Mat_Vfx_Brass"};
    // Set on the piece as well, since setting the root's layer doesn't reach its children.
    AddModelPart(casing, root->transform(), kPieceOptions)->SetLayer(CreatureLayers::IgnoreRaycast);
    root->AddComponent<engine::CapsuleCollider>(0.005f, 0.04f, 1);
    root->AddComponent<engine::Rigidbody>()->SetMass(0.01f);
    auto* casingScript = root->AddComponent<shell>();
    // Read from a default design, not from the one given to BuildRig. To change how long casings,
    // tracers or decals last, edit the defaults in the struct.
    casingScript->waitTime = MachineGunDesign{}.shellLife;
    casingScript->desiredmask = CreatureLayers::IgnoreRaycast;
    casingScript->myAudioSource = Source(root);
    for (const char* clip : {"Sfx_Shell_Clink_1", "Sfx_Shell_Clink_2"}) {
        casingScript->shellsounds.emplace_back(Resources::Load<engine::AudioClip>(clip));
    }
    return root;
}

GameObject* BuildTracer() {
    GameObject* root = GameObject::Create(kTracer);
    auto* line = root->AddComponent<engine::LineRenderer>();
    // The line's points are world positions, so where the tracer object itself stands doesn't
    // matter.
    line->SetUseWorldSpace(true);
    line->SetWidth(0.01f);
    line->SetStartColor({1.0f, 0.85f, 0.4f, 1.0f});
    line->SetEndColor({1.0f, 0.85f, 0.4f, 0.2f});
    root->AddComponent<waitAndDestroy>()->waitTime = MachineGunDesign{}.tracerLife;
    return root;
}

GameObject* BuildDecal(const char* name, const char* material, float size) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(CreatureLayers::IgnoreRaycast);
    // A disc scaled to 0.001 in height and lifted 0.002 along the root's Y, so it doesn't lie in
    // the surface itself. Whoever places a decal must turn that Y axis out of the surface.
    ModelPart mark{"Mark", PrimitiveType::Cylinder, {0.0f, 0.002f, 0.0f}, {size, 0.001f, size}, {}, material};
    AddModelPart(mark, root->transform(), kPieceOptions)->SetLayer(CreatureLayers::IgnoreRaycast);
    root->AddComponent<waitAndDestroy>()->waitTime = MachineGunDesign{}.decalLife;
    return root;
}

} // namespace

// Registers the rig and its four effects. Unlike RegisterGunPrefabs it doesn't register the
// slow-motion bullets the ray firer names, so that has to happen elsewhere.
void RegisterMachineGunRigPrefabs() {
    engine::Prefabs::Register(kRig, [] { return BuildRig(MachineGunDesign{}); });
    engine::Prefabs::Register(kShell, BuildShell);
    engine::Prefabs::Register(kTracer, BuildTracer);
    engine::Prefabs::Register(kBulletHole, [] { return BuildDecal(kBulletHole, "Mat_Gun_Blued", 0.05f); });
    engine::Prefabs::Register(kBloodSplat, [] {
        GameObject* splat = BuildDecal(kBloodSplat, "Mat_Vfx_Blood", 0.12f);
        // The blood reports the equipped skin; its colour stays the template's.
        splat->AddComponent<VfxBloodColorSkinBased>();
        return splat;
    });
}

// Lists the rig alone; the effects registered beside it are left out, as they are no player rigs.
std::vector<std::string> MachineGunRigPrefabNames() {
    return {kRig};
}

} // namespace hunt::content::prefabs
