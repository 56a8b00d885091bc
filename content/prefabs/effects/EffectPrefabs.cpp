#include "content/prefabs/effects/EffectPrefabs.h"

#include "content/prefabs/CreatureLayers.h"
#include "content/prefabs/effects/VfxReplay.h"
#include "content/prefabs/environment/PrefabTable.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdk/WeaponTrail.h"
#include "player/VfxBloodColorSkinBased.h"
#include "player/VfxColorbasedonSkin.h"
#include "player/VfxColorforShortguns.h"

#include <utility>

namespace hunt::content::prefabs {
namespace {

using engine::Color;
using engine::Vector3;

// Every burst comes out within this time after the effect starts (about one frame).
constexpr float kBurstWindow = 0.02f;

// One burst of particles.
struct BurstDesign {
    const char* name;
    Color color;
    int count;
    float speed;
    float size;
    float lifetime;
    // Share of gravity, half-angle of the cone in degrees and radius of its base.
    float gravity;
    float angle;
    float radius;
};

// A muzzle's flash: a glowing blob in front of the barrel and a point light.
struct FlashDesign {
    bool present;
    Vector3 scale;
    Color light;
    float range;
    float intensity;
    float time;
};

// Which skin colouring an effect carries (its first burst is the one coloured). The live guns'
// muzzle serves rifles and shotguns alike and carries both colourings; each acts for its own set.
enum class SkinTint { None, Muzzle, Shotgun, Blood };

struct EffectDesign {
    const char* name;
    std::vector<BurstDesign> bursts;
    FlashDesign flash;
    SkinTint tint;
};

// Designer values: the colours the skin colourings pick by the equipped skin.
const Color kTintRed(1.0f, 0.22f, 0.16f, 1.0f);
const Color kTintPink(1.0f, 0.45f, 0.78f, 1.0f);
const Color kTintOrange(1.0f, 0.55f, 0.12f, 1.0f);
const Color kTintSnow(0.9f, 0.95f, 1.0f, 1.0f);
const Color kTintBlue(0.3f, 0.58f, 1.0f, 1.0f);
const Color kTintYellow(1.0f, 0.92f, 0.25f, 1.0f);
const Color kTintWood(0.62f, 0.42f, 0.22f, 1.0f);

const std::vector<EffectDesign>& Designs() {
    const FlashDesign noFlash{false, {}, {}, 0, 0, 0};
    static const std::vector<EffectDesign> designs = {
        {"Vfx_SniperMuzzle",
         {{"Sparks", {1.0f, 0.78f, 0.35f, 1.0f}, 14, 7.0f, 0.05f, 0.12f, 0.0f, 10.0f, 0.02f},
          {"Smoke", {0.75f, 0.75f, 0.72f, 0.35f}, 6, 1.2f, 0.25f, 0.5f, -0.05f, 20.0f, 0.03f}},
         {true, {0.12f, 0.12f, 0.28f}, {1.0f, 0.8f, 0.45f, 1.0f}, 5.0f, 2.0f, 0.05f},
         SkinTint::Muzzle},
        {"Vfx_ShotgunMuzzle",
         {{"Sparks", {1.0f, 0.72f, 0.3f, 1.0f}, 24, 7.5f, 0.06f, 0.14f, 0.0f, 20.0f, 0.03f},
          {"Smoke", {0.72f, 0.72f, 0.7f, 0.4f}, 10, 1.4f, 0.32f, 0.6f, -0.05f, 25.0f, 0.04f}},
         {true, {0.2f, 0.2f, 0.36f}, {1.0f, 0.75f, 0.4f, 1.0f}, 6.0f, 2.5f, 0.06f},
         SkinTint::Shotgun},
        {"Vfx_GroundHit",
         {{"Dirt", {0.42f, 0.33f, 0.22f, 1.0f}, 16, 3.0f, 0.08f, 0.8f, 1.0f, 35.0f, 0.05f},
          {"Dust", {0.62f, 0.56f, 0.46f, 0.5f}, 6, 0.8f, 0.45f, 1.2f, 0.0f, 40.0f, 0.1f}},
         noFlash,
         SkinTint::None},
        {"Vfx_FleshHit",
         {{"Blood", {0.55f, 0.03f, 0.03f, 1.0f}, 14, 2.5f, 0.06f, 0.6f, 1.0f, 30.0f, 0.03f},
          {"Mist", {0.5f, 0.06f, 0.05f, 0.45f}, 4, 0.6f, 0.25f, 0.5f, 0.0f, 35.0f, 0.05f}},
         noFlash,
         SkinTint::Blood},
        {"Vfx_WaterHit",
         {{"Splash", {0.82f, 0.9f, 1.0f, 0.85f}, 20, 4.0f, 0.1f, 0.8f, 1.2f, 15.0f, 0.05f},
          {"Spray", {0.9f, 0.95f, 1.0f, 0.4f}, 6, 1.0f, 0.4f, 0.9f, 0.2f, 30.0f, 0.1f}},
         noFlash,
         SkinTint::None},
        {"Vfx_WoodHit",
         {{"Splinters", {0.55f, 0.4f, 0.22f, 1.0f}, 12, 3.5f, 0.05f, 0.7f, 1.0f, 40.0f, 0.03f},
          {"Dust", {0.72f, 0.62f, 0.46f, 0.5f}, 5, 0.7f, 0.3f, 0.9f, 0.0f, 40.0f, 0.06f}},
         noFlash,
         SkinTint::None},
    };
    return designs;
}

void AddBurst(const BurstDesign& burst, engine::Transform* root) {
    engine::GameObject* go = engine::GameObject::Create(burst.name, root);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    // The replay component starts every burst, the first one included.
    particles->SetPlayOnAwake(false);
    particles->SetLoop(false);
    particles->SetDuration(kBurstWindow);
    particles->SetEmissionRate(static_cast<float>(burst.count) / kBurstWindow);
    particles->SetMaxParticles(burst.count);
    particles->SetStartColor(burst.color);
    particles->SetStartSpeed(burst.speed);
    particles->SetStartSize(burst.size);
    particles->SetStartLifetime(burst.lifetime);
    particles->SetGravityModifier(burst.gravity);
    particles->SetShapeAngle(burst.angle);
    particles->SetShapeRadius(burst.radius);
    // Left where they came out, whatever the gun or the hit object does next.
    particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
}

engine::GameObject* AddFlash(const FlashDesign& flash, engine::Transform* root) {
    engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Flash");
    go->transform()->SetParent(root, false);
    go->transform()->SetLocalPosition({0.0f, 0.0f, flash.scale.z * 0.5f});
    go->transform()->SetLocalScale(flash.scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Resources::Load<engine::Material>("Mat_Vfx_MuzzleFlash"));
    auto* light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(flash.light);
    light->SetRange(flash.range);
    light->SetIntensity(flash.intensity);
    return go;
}

template <class Tint>
Tint* AddTint(engine::GameObject* root) {
    auto* tint = root->AddComponent<Tint>();
    tint->red = kTintRed;
    tint->pink = kTintPink;
    tint->blue = kTintBlue;
    return tint;
}

// A colouring of a particle burst (the rifles' muzzle, the blood).
template <class Tint>
void AddParticleTint(engine::GameObject* root, engine::ParticleSystem* first) {
    auto* tint = AddTint<Tint>(root);
    tint->orange = kTintOrange;
    tint->snow = kTintSnow;
    tint->mainPSystem = first;
}

// The shotguns' colouring: the trail behind the pellets fades from the burst's colour to clear.
void AddTrailTint(engine::GameObject* root, engine::ParticleSystem* first) {
    auto* tint = AddTint<VfxColorforShortguns>(root);
    tint->yellow = kTintYellow;
    tint->wood = kTintWood;
    auto* trail = root->AddComponent<engine::WeaponTrail>();
    Color faded = first->startColor();
    faded.a = 0.0f;
    trail->colors = {first->startColor(), faded};
    tint->mainScriptsHandlingColor.push_back(trail);
}

// The skin colouring of an effect, on its root, colouring its first burst.
void AddSkinTint(SkinTint kind, engine::GameObject* root, engine::ParticleSystem* first) {
    switch (kind) {
    case SkinTint::None:
        return;
    case SkinTint::Muzzle:
        AddParticleTint<VfxColorbasedonSkin>(root, first);
        AddTrailTint(root, first);
        return;
    case SkinTint::Blood:
        AddParticleTint<VfxBloodColorSkinBased>(root, first);
        return;
    case SkinTint::Shotgun:
        AddTrailTint(root, first);
        return;
    }
}

engine::GameObject* BuildEffect(const EffectDesign& design) {
    engine::GameObject* root = engine::GameObject::Create(design.name);
    for (const BurstDesign& burst : design.bursts) {
        AddBurst(burst, root->transform());
    }
    AddSkinTint(design.tint, root, root->GetComponentInChildren<engine::ParticleSystem>(true));
    auto* replay = root->AddComponent<VfxReplay>();
    if (design.flash.present) {
        replay->flash = AddFlash(design.flash, root->transform());
        replay->flashTime = design.flash.time;
    }
    return root;
}

engine::GameObject* BuildShell() {
    engine::GameObject* root = engine::GameObject::Create("Vfx_SniperShell");
    // Shots, feet and ground probes pass it by.
    root->SetLayer(CreatureLayers::IgnoreRaycast);
    engine::GameObject* casing = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Casing");
    casing->SetLayer(CreatureLayers::IgnoreRaycast);
    casing->transform()->SetParent(root->transform(), false);
    // A cylinder is 1 across and 2 long: 12 mm by 5 cm.
    casing->transform()->SetLocalScale({0.012f, 0.025f, 0.012f});
    casing->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Resources::Load<engine::Material>("Mat_Vfx_Brass"));
    root->AddComponent<engine::CapsuleCollider>(0.006f, 0.05f, 1);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(0.02f);
    body->SetAngularDrag(0.5f);
    root->AddComponent<VfxReplay>();
    return root;
}

} // namespace

void RegisterEffectPrefabs() {
    engine::Prefabs::Register("Vfx_SniperShell", BuildShell);
    PrefabTable<EffectDesign>::Register(Designs(), &EffectDesign::name, BuildEffect);
}

std::vector<std::string> EffectPrefabNames() {
    std::vector<std::string> names{"Vfx_SniperShell"};
    for (std::string& name : PrefabTable<EffectDesign>::Names(Designs(), &EffectDesign::name)) {
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace hunt::content::prefabs
