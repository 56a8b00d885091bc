/*
 * Builds the player's guns from a static table of designs, one row per weapon. A row first becomes
 * a body: model pieces, named anchor objects, an inactive bullet template, clip records and an
 * audio source. A gun component is then added, and Configure fills it by finding those children by
 * name, so the body has to exist before the values are set. The two halves are also exported
 * separately, for callers that put a GunBase of their own on the same body. Registration stores
 * builders that refer back to the table's rows, so the table has to outlive them.
 */
#include "content/prefabs/GunPrefabs.h"

#include "content/prefabs/BulletPrefabs.h"
#include "content/prefabs/ModelParts.h"

#include "classic/AS_Bullet.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/Gun.h"
#include "player/MecanimControl.h"

#include <memory>
#include <string>
#include <vector>

namespace hunt::content::prefabs {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Resources;
using engine::Vector3;

// What a designer sets on one weapon.
struct GunDesign {
    // Serves as the registered name, the root object's name, the key DesignOf compares and the key
    // for choosing the gun's slow-motion bullets. Renaming a weapon affects all four.
    const char* prefab;
    // Prefix of the weapon's clip assets ("<prefix>_Idle" and so on).
    const char* clipPrefix;
    const char* fireSound;
    // The sound of chambering and of each inserted shell.
    const char* boltStartSound;
    bool boltAction;
    bool semiAuto;
    float fireRate;
    float cooldownTime;
    float kickPower;
    std::vector<float> zoomFovs;
    bool hideGunWhileZooming;
    // Copied to the gun's BulletNum: 6 for the shotgun, 1 for the other three.
    int bulletNum;
    int clipSize;
    // The starting value of the gun's Clip, set apart from clipSize: the crossbow has a clipSize
    // of 1 but starts at 0, while the others start with both equal.
    int clip;
    int ammoPack;
    // Goes to the bullet template made in BuildBody, not to the gun component.
    int damage;
    // Order matters for nested pieces: a part that names a parent must come after that parent,
    // because BuildModel looks it up among the pieces already made.
    std::vector<ModelPart> parts;
    // In the root's local space. Both "MuzzlePoint" and the bullet template are placed here, so
    // the two stay together.
    Vector3 muzzle;
    // Where shells leave the receiver; the crossbow throws none.
    bool ejectsShells;
    // Read only when ejectsShells is true, so the crossbow can leave it empty.
    Vector3 shellPort;
};

// The table is built on the first call and kept until the program ends. Callers hold references to
// its rows, among them the builders stored by RegisterGunPrefabs, so returning a copy here would
// leave those dangling.
const std::vector<GunDesign>& Designs() {
    // Rotating a cylinder (height along Y) by 90 degrees about X lays it along the barrel.
    const Vector3 alongBarrel{90.0f, 0.0f, 0.0f};
    // Rows are filled by position, so a field added or moved in GunDesign must be moved in each
    // row too. Five plain ints stand side by side, and swapping two still compiles: 1, 5, 5, 40,
    // 10 in the sniper row are bulletNum, clipSize, clip, ammoPack and damage.
    static const std::vector<GunDesign> designs = {
        {"Gun_SniperRifle",
         "Sniper",
         "Sfx_Sniper_Fire",
         "Sfx_Gun_BoltStart",
         false,
         true,
         0.6f,
         0.8f,
         8.0f,
         {40.0f, 20.0f, 10.0f, 5.0f},
         true,
         1,
         5,
         5,
         40,
         10,
         {
             {"Receiver", PrimitiveType::Cube, {0, 0, 0}, {0.05f, 0.07f, 0.3f}, {}, "Mat_Gun_Blued"},
             {"Barrel",
              PrimitiveType::Cylinder,
              {0, 0.01f, 0.4f},
              {0.022f, 0.25f, 0.022f},
              alongBarrel,
              "Mat_Gun_Blued"},
             {"Stock", PrimitiveType::Cube, {0, -0.02f, -0.3f}, {0.045f, 0.1f, 0.3f}, {}, "Mat_Gun_Walnut"},
             {"Grip",
              PrimitiveType::Cube,
              {0, -0.07f, -0.1f},
              {0.035f, 0.08f, 0.04f},
              {20, 0, 0},
              "Mat_Gun_Polymer"},
             {"Scope",
              PrimitiveType::Cylinder,
              {0, 0.065f, 0.02f},
              {0.035f, 0.14f, 0.035f},
              alongBarrel,
              "Mat_Gun_Polymer"},
             {"Lens", PrimitiveType::Sphere, {0, 0.065f, 0.16f}, {0.03f, 0.03f, 0.005f}, {}, "Mat_Gun_Lens"},
             {"Magazine",
              PrimitiveType::Cube,
              {0, -0.07f, 0.05f},
              {0.035f, 0.08f, 0.07f},
              {},
              "Mat_Gun_Polymer"},
             {"Bolt",
              PrimitiveType::Cube,
              {0.035f, 0.01f, -0.05f},
              {0.02f, 0.015f, 0.03f},
              {},
              "Mat_Gun_Blued"},
         },
         {0, 0.01f, 0.66f},
         true,
         {0.04f, 0.02f, 0.0f}},
        {"Gun_PumpShotgun",
         "Shotgun",
         "Sfx_Shotgun_Fire",
         "Sfx_Shotgun_ShellIn",
         false,
         false,
         0.9f,
         0.8f,
         14.0f,
         {50.0f, 35.0f},
         false,
         6,
         6,
         6,
         30,
         8,
         {
             {"Receiver", PrimitiveType::Cube, {0, 0, 0}, {0.055f, 0.08f, 0.24f}, {}, "Mat_Gun_Blued"},
             {"Barrel",
              PrimitiveType::Cylinder,
              {0, 0.015f, 0.42f},
              {0.028f, 0.3f, 0.028f},
              alongBarrel,
              "Mat_Gun_Blued"},
             {"Tube",
              PrimitiveType::Cylinder,
              {0, -0.02f, 0.35f},
              {0.022f, 0.23f, 0.022f},
              alongBarrel,
              "Mat_Gun_Blued"},
             {"Pump", PrimitiveType::Cube, {0, -0.02f, 0.28f}, {0.05f, 0.045f, 0.14f}, {}, "Mat_Gun_Walnut"},
             {"Stock", PrimitiveType::Cube, {0, -0.03f, -0.28f}, {0.05f, 0.11f, 0.32f}, {}, "Mat_Gun_Walnut"},
             {"Grip",
              PrimitiveType::Cube,
              {0, -0.07f, -0.09f},
              {0.035f, 0.08f, 0.04f},
              {20, 0, 0},
              "Mat_Gun_Walnut"},
             {"Bead",
              PrimitiveType::Sphere,
              {0, 0.05f, 0.71f},
              {0.008f, 0.008f, 0.008f},
              {},
              "Mat_Gun_Blued"},
         },
         {0, 0.015f, 0.72f},
         true,
         {0.045f, 0.02f, 0.02f}},
        {"Gun_BoltActionRifle",
         "BoltRifle",
         "Sfx_BoltRifle_Fire",
         "Sfx_Gun_BoltStart",
         true,
         false,
         0.2f,
         0.8f,
         12.0f,
         {30.0f, 15.0f, 8.0f},
         true,
         1,
         5,
         5,
         25,
         10,
         {
             {"Receiver", PrimitiveType::Cube, {0, 0, 0}, {0.05f, 0.065f, 0.28f}, {}, "Mat_Gun_Blued"},
             {"Barrel",
              PrimitiveType::Cylinder,
              {0, 0.01f, 0.42f},
              {0.02f, 0.28f, 0.02f},
              alongBarrel,
              "Mat_Gun_Blued"},
             {"Stock", PrimitiveType::Cube, {0, -0.03f, -0.05f}, {0.055f, 0.09f, 0.8f}, {}, "Mat_Gun_Walnut"},
             {"Scope",
              PrimitiveType::Cylinder,
              {0, 0.07f, 0.0f},
              {0.04f, 0.16f, 0.04f},
              alongBarrel,
              "Mat_Gun_Polymer"},
             {"Lens", PrimitiveType::Sphere, {0, 0.07f, 0.16f}, {0.035f, 0.035f, 0.005f}, {}, "Mat_Gun_Lens"},
             {"Magazine",
              PrimitiveType::Cube,
              {0, -0.07f, 0.02f},
              {0.035f, 0.05f, 0.08f},
              {},
              "Mat_Gun_Blued"},
             {"Bolt",
              PrimitiveType::Cube,
              {0.02f, 0.02f, -0.05f},
              {0.015f, 0.015f, 0.06f},
              {},
              "Mat_Gun_Blued"},
             {"Handle",
              PrimitiveType::Sphere,
              {0.03f, 0, 0},
              {0.018f, 0.018f, 0.018f},
              {},
              "Mat_Gun_Blued",
              "Bolt"},
         },
         {0, 0.01f, 0.7f},
         true,
         {0.04f, 0.025f, -0.02f}},
        {"Gun_Crossbow",
         "Crossbow",
         "Sfx_Crossbow_Fire",
         "Sfx_Crossbow_Cock",
         true,
         false,
         0.2f,
         0.3f,
         4.0f,
         {45.0f, 25.0f},
         true,
         1,
         1,
         0,
         10,
         12,
         {
             {"Stock", PrimitiveType::Cube, {0, 0, -0.1f}, {0.05f, 0.06f, 0.6f}, {}, "Mat_Gun_Walnut"},
             {"Limbs", PrimitiveType::Cube, {0, 0.02f, 0.18f}, {0.6f, 0.02f, 0.04f}, {}, "Mat_Gun_Polymer"},
             {"String",
              PrimitiveType::Cube,
              {0, 0.03f, -0.12f},
              {0.58f, 0.004f, 0.004f},
              {},
              "Mat_Gun_String"},
             {"Bolt",
              PrimitiveType::Cylinder,
              {0, 0.035f, 0.05f},
              {0.008f, 0.2f, 0.008f},
              alongBarrel,
              "Mat_Gun_Blued"},
             {"Scope",
              PrimitiveType::Cylinder,
              {0, 0.08f, -0.05f},
              {0.03f, 0.1f, 0.03f},
              alongBarrel,
              "Mat_Gun_Polymer"},
             {"Grip",
              PrimitiveType::Cube,
              {0, -0.06f, -0.2f},
              {0.035f, 0.08f, 0.04f},
              {20, 0, 0},
              "Mat_Gun_Walnut"},
         },
         {0, 0.035f, 0.26f},
         false,
         {}},
    };
    return designs;
}

// Creates the pieces in table order under the model object. Colliders are kept on them, unlike on
// the machine gun's pieces.
void BuildModel(const GunDesign& design, engine::Transform* model) {
    for (const ModelPart& part : design.parts) {
        // An empty parent name means the model itself. The first character is read without a null
        // check, so rows that leave the parent out rely on ModelPart's default being a string and
        // not null. "Handle" of the bolt-action rifle names "Bolt", which stands one row earlier
        // and is therefore found.
        engine::Transform* parent = part.parent[0] != '\0' ? model->Find(part.parent) : model;
        // Scale compensation is asked for only on nested pieces. The rifle's "Bolt" is scaled to
        // 0.015 across, so a "Handle" of 0.018 below it would otherwise shrink to 0.018 * 0.015 =
        // 0.00027.
        AddModelPart(part, parent, {.keepCollider = true, .undoParentScale = parent != model});
    }
}

// The clip records of a gun: the idle clip first, so the controller's default clip is the idle.
void AddClips(const GunDesign& design, MecanimControl* clips) {
    // The record names come from the gun class's own defaults, so the records carry the same names
    // that class declares.
    Gun::ClassAnimations names;
    const std::pair<std::string, engine::WrapMode> records[] = {
        {names.Idle, engine::WrapMode::Loop},
        {names.Shoot, engine::WrapMode::Once},
        {names.Reload, engine::WrapMode::Once},
        {names.Bolt, engine::WrapMode::Once},
    };
    // The record keeps the short name while the asset is loaded under the prefixed one. That lets
    // the same four names serve every weapon, with the prefix alone choosing whose clips are
    // loaded.
    for (const auto& [clipName, mode] : records) {
        auto record = std::make_shared<AnimationData>();
        record->clipName = clipName;
        record->clip =
            Resources::Load<engine::AnimationClip>(std::string(design.clipPrefix) + "_" + clipName);
        record->wrapMode = mode;
        clips->animations.push_back(std::move(record));
    }
}

// Compares text exactly, case included, and returns a reference into the static table. An unknown
// name throws, so BuildGunBody and ConfigureGun fail before they create or change anything.
const GunDesign& DesignOf(const std::string& prefab) {
    for (const GunDesign& design : Designs()) {
        if (prefab == design.prefab) {
            return design;
        }
    }
    throw engine::MissingReference("no gun prefab '" + prefab + "'");
}

// Takes the object's name apart from the design, so a body can stand under another name than its
// prefab. The names of the children are a contract with Configure, which finds them again by the
// same strings.
GameObject* BuildBody(const GunDesign& design, const std::string& name) {
    GameObject* root = GameObject::Create(name);
    engine::Transform* t = root->transform();
    BuildModel(design, GameObject::Create("Model", t)->transform());
    EmptyAt("MuzzlePoint", t, design.muzzle);
    if (design.ejectsShells) {
        EmptyAt("ShellSpawn", t, design.shellPort);
    }
    GameObject* bullets = EmptyAt("Bullets", t, design.muzzle);
    bullets->SetActive(false); // the bullet template: never in play itself
    // The object is switched off before this script is added, so the script is never attached to
    // an active bullet. Keep that order.
    auto* bullet = bullets->AddComponent<AS_Bullet>();
    // Configure does not touch the damage, so a gun's damage follows the body it sits on, whatever
    // design it is configured with later.
    bullet->Damage = design.damage;
    bullet->FleshHitVfx = engine::Prefab("Vfx_FleshHit");

    root->AddComponent<engine::Animator>();
    AddClips(design, root->AddComponent<MecanimControl>());
    auto* source = root->AddComponent<engine::AudioSource>();
    // Keeps the source from sounding by itself when the gun appears.
    source->playOnAwake = false;
    return root;
}

// Expects a gun sitting on the root of a finished body. "Bullets" is dereferenced straight away,
// so that child must exist.
void Configure(GunBase& gun, const GunDesign& design) {
    engine::Transform* t = gun.transform();
    gun.myMecanimControl = gun.GetComponent<MecanimControl>();
    gun.MuzzlePoint = t->Find("MuzzlePoint");
    // BuildBody makes this child only for guns that eject shells, so on the crossbow there is
    // nothing to find.
    gun.ShellSpawn = t->Find("ShellSpawn");
    gun.Bullets = t->Find("Bullets")->gameObject();
    gun.ShootableLayers = engine::Physics::DefaultRaycastLayers;
    gun.sActionBullet = engine::Prefab(ActionBulletPrefabFor(design.prefab));
    gun.bulletslow = engine::Prefab(LegacyBulletPrefabFor(design.prefab));
    gun.isBoltActionWeapon = design.boltAction;
    gun.SemiAuto = design.semiAuto;
    gun.FireRate = design.fireRate;
    gun.CooldownTime = design.cooldownTime;
    gun.KickPower = design.kickPower;
    gun.ZoomFOVLists = design.zoomFovs;
    gun.HideGunWhileZooming = design.hideGunWhileZooming;
    gun.BulletNum = design.bulletNum;
    gun.ClipSize = design.clipSize;
    gun.Clip = design.clip;
    // The same for each gun and therefore not in the table, like InfinityAmmo below, which is set
    // whatever the ammoPack.
    gun.AmmoIn = 1;
    gun.AmmoPack = design.ammoPack;
    gun.InfinityAmmo = true;
    gun.clsSounds.GunFire = Resources::Load<engine::AudioClip>(design.fireSound);
    gun.clsSounds.BoltStart = Resources::Load<engine::AudioClip>(design.boltStartSound);
    // This and the two reload sounds are shared by the guns; the table varies just the shot and
    // the bolt start.
    gun.clsSounds.BoltEnd = Resources::Load<engine::AudioClip>("Sfx_Gun_BoltEnd");
    gun.clsSounds.ReloadStart = Resources::Load<engine::AudioClip>("Sfx_Gun_ReloadStart");
    gun.clsSounds.ReloadEnd = Resources::Load<engine::AudioClip>("Sfx_Gun_ReloadEnd");
}

// The gun component is added after the body is complete, since Configure resolves its references
// at once.
GameObject* BuildGun(const GunDesign& design) {
    GameObject* root = BuildBody(design, design.prefab);
    Configure(*root->AddComponent<Gun>(), design);
    return root;
}

} // namespace

engine::GameObject* BuildGunBody(const std::string& prefab, const std::string& name) {
    return BuildBody(DesignOf(prefab), name);
}

// Pass the prefab name the body was built from. With another name the gun would get that design's
// values, yet keep the damage, clips and shell port of its body.
void ConfigureGun(GunBase& gun, const std::string& prefab) {
    Configure(gun, DesignOf(prefab));
}

void RegisterGunPrefabs() {
    RegisterBulletPrefabs();
    for (const GunDesign& design : Designs()) {
        // Capturing the row by reference is sound because it lives in the static table, not in the
        // loop. The gun is built when the stored function runs, not here.
        engine::Prefabs::Register(design.prefab, [&design] { return BuildGun(design); });
    }
}

} // namespace hunt::content::prefabs
