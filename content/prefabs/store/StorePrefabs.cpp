/*
 * Builds the store's weapon models from primitives, driven by a table of dimensions and feature
 * flags. Registration ties each table row to BuildStoreModel, which looks up the weapon's main
 * material, loads the shared metal and lens materials and then adds parts through a ModelBuilder.
 * Part positions are derived from the front face of the receiver, so barrels, stock and fore-end
 * follow when a length in the table changes.
 */
#include "content/prefabs/store/StorePrefabs.h"

#include "content/prefabs/WeaponMainMaterial.h"
#include "content/prefabs/environment/PrefabTable.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"

namespace hunt::content::prefabs {
namespace {

using engine::PrimitiveType;
using engine::Vector3;

// The look of one weapon in the store (metres; the receiver at the origin, the barrel along +Z).
struct StoreDesign {
    // Used as the registered prefab name, as the root object's name and as the key that finds the
    // weapon in its set.
    const char* prefab;
    // The weapon set whose entry names this model; its main material dresses the wooden parts.
    const char* weaponSet;
    // Chooses the receiver's size, adds the bead sight and leaves out the rifle fore-end.
    bool shotgun;
    float barrelLength;
    float barrelRadius;
    float stockLength;
    // 0 for no scope.
    float scopeLength;
    bool magazine;
    // Two barrels side by side.
    bool twinBarrels;
    // A magazine tube under the barrel, and a sliding pump on it.
    bool tube;
    bool pump;
    // Adds a wider sleeve that starts where the barrel ends, making the model 0.05 longer.
    bool muzzleBrake;
};

const std::vector<StoreDesign>& Designs() {
    // Static because the registered builders hold references to these rows. The values follow the
    // field order of StoreDesign, so a field inserted in the middle shifts the meaning of every
    // later value.
    static const std::vector<StoreDesign> designs = {
        {"Store_Sniper_1", "SO_Weapons_Snipers", false, 0.5f, 0.011f, 0.3f, 0.28f, true, false, false, false,
         false},
        {"Store_Sniper_2", "SO_Weapons_Snipers", false, 0.55f, 0.009f, 0.34f, 0.3f, true, false, false, false,
         false},
        {"Store_Sniper_3", "SO_Weapons_Snipers", false, 0.62f, 0.01f, 0.32f, 0.34f, false, false, false,
         false, false},
        {"Store_Sniper_4", "SO_Weapons_Snipers", false, 0.6f, 0.013f, 0.36f, 0.32f, true, false, false, false,
         true},
        {"Store_Sniper_5", "SO_Weapons_Snipers", false, 0.75f, 0.012f, 0.36f, 0.4f, true, false, false, false,
         true},
        {"Store_Shotgun_1", "SO_Weapons_Shotguns", true, 0.62f, 0.014f, 0.32f, 0.0f, false, true, false,
         false, false},
        {"Store_Shotgun_2", "SO_Weapons_Shotguns", true, 0.6f, 0.015f, 0.32f, 0.0f, false, false, true, true,
         false},
        {"Store_Shotgun_3", "SO_Weapons_Shotguns", true, 0.4f, 0.016f, 0.3f, 0.0f, false, false, true, true,
         false},
        {"Store_Shotgun_4", "SO_Weapons_Shotguns", true, 0.62f, 0.015f, 0.34f, 0.0f, false, false, true,
         false, true},
    };
    return designs;
}

// The main material of the weapon whose store model is `prefab`.
engine::Material* WeaponMaterial(const StoreDesign& design) {
    // Searches the design's weapon set for the entry whose store model has this prefab's name; a
    // null result is logged and passed on, and Part copes with it.
    engine::Material* main = WeaponMainMaterial(design.weaponSet, [&](const KorvelScripts::SO_Weapon& w) {
        return w.GoStoreWeapon.name() == design.prefab;
    });
    if (main == nullptr) {
        engine::Log::Warningf("store model '{}': no weapon of '{}' names it with a main material",
                              design.prefab, design.weaponSet);
    }
    return main;
}

// Adds primitives under one root. Positions and scales are local to that root, which the builder
// points to but does not own.
class ModelBuilder {
public:
    explicit ModelBuilder(engine::Transform* root) : root_(root) {}

    void Part(const char* name, PrimitiveType shape, const Vector3& position, const Vector3& scale,
              engine::Material* material, bool alongBarrel = false) {
        engine::GameObject* go = engine::CreatePrimitive(shape, name);
        engine::Transform* t = go->transform();
        // Parents without keeping the world pose, so the position, rotation and scale set next are
        // read in the root's space.
        t->SetParent(root_, false);
        t->SetLocalPosition(position);
        if (alongBarrel) {
            // Cylinders stand along Y; a quarter turn about X lays them along the barrel.
            t->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        }
        t->SetLocalScale(scale);
        // With a null material the primitive keeps the one it was created with, so a failed lookup
        // still gives a visible shape.
        if (material != nullptr) {
            go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        }
    }
    // A cylinder of `radius` and `length` along the barrel, starting at `start`.
    void Tube(const char* name, const Vector3& start, float radius, float length,
              engine::Material* material) {
        // Part places a shape by its centre, hence the shift by half the length. The cylinder mesh
        // is 2 tall and 1 wide, so height is scaled by half the length and width by twice the
        // radius: radius 0.011 and length 0.5 give a scale of (0.022, 0.25, 0.022) centred 0.25
        // beyond `start`.
        Part(name, PrimitiveType::Cylinder, start + Vector3(0, 0, length * 0.5f),
             {radius * 2.0f, length * 0.5f, radius * 2.0f}, material, true);
    }

private:
    engine::Transform* root_;
};

engine::GameObject* BuildStoreModel(const StoreDesign& d) {
    engine::GameObject* root = engine::GameObject::Create(d.prefab);
    engine::Material* body = WeaponMaterial(d);
    engine::Material* metal = engine::Resources::Load<engine::Material>("Mat_Store_Metal");
    engine::Material* lens = engine::Resources::Load<engine::Material>("Mat_Store_Lens");
    ModelBuilder m(root->transform());

    const float receiverLength = d.shotgun ? 0.24f : 0.3f;
    // The receiver is centred on the origin, so its front face lies at half its length: 0.12 for
    // shotguns, 0.15 for rifles. The back face is at minus that.
    const float front = receiverLength * 0.5f;
    m.Part("Receiver", PrimitiveType::Cube, {0, 0, 0}, {0.05f, d.shotgun ? 0.08f : 0.07f, receiverLength},
           metal);
    // The stock's front end meets the receiver's back face. For Store_Sniper_1 the centre is -0.15
    // - 0.15 = -0.3, so the stock runs from -0.45 to -0.15.
    m.Part("Stock", PrimitiveType::Cube, {0, -0.025f, -front - d.stockLength * 0.5f},
           {0.045f, 0.11f, d.stockLength}, body);
    m.Part("Grip", PrimitiveType::Cube, {0, -0.07f, -front + 0.04f}, {0.035f, 0.08f, 0.04f}, body);
    if (d.twinBarrels) {
        // Each barrel is moved sideways by its own radius, so the two touch along the centre line:
        // at radius 0.014 their axes are at x = -0.014 and x = 0.014.
        m.Tube("BarrelLeft", {-d.barrelRadius, 0.012f, front}, d.barrelRadius, d.barrelLength, metal);
        m.Tube("BarrelRight", {d.barrelRadius, 0.012f, front}, d.barrelRadius, d.barrelLength, metal);
        m.Part("ForeEnd", PrimitiveType::Cube, {0, -0.02f, front + 0.12f}, {0.05f, 0.035f, 0.2f}, body);
    } else {
        m.Tube("Barrel", {0, 0.012f, front}, d.barrelRadius, d.barrelLength, metal);
    }
    if (d.tube) {
        m.Tube("MagazineTube", {0, -0.022f, front}, d.barrelRadius * 0.8f, d.barrelLength * 0.8f, metal);
        // The grip's centre is a fraction of the barrel's length ahead of the receiver.
        // Store_Shotgun_2 has a pump at 0.12 + 0.6 * 0.3 = 0.3; Store_Shotgun_4 has a fixed
        // fore-end at 0.12 + 0.62 * 0.25 = 0.275.
        const float foreEndZ = front + d.barrelLength * (d.pump ? 0.3f : 0.25f);
        m.Part(d.pump ? "Pump" : "ForeEnd", PrimitiveType::Cube, {0, -0.022f, foreEndZ},
               {0.05f, 0.045f, d.pump ? 0.14f : 0.2f}, body);
    } else if (!d.shotgun) {
        // Reached by rifles without a tube; a twin-barrel shotgun already got its fore-end with
        // the barrels.
        m.Part("ForeEnd", PrimitiveType::Cube, {0, -0.02f, front + 0.14f}, {0.045f, 0.04f, 0.26f}, body);
    }
    if (d.scopeLength > 0.0f) {
        // Starting half its length behind the origin centres the scope over the receiver, and the
        // lens closes its front end: a length of 0.28 spans -0.14 to 0.14.
        m.Tube("Scope", {0, 0.07f, -d.scopeLength * 0.5f}, 0.02f, d.scopeLength, metal);
        m.Part("Lens", PrimitiveType::Sphere, {0, 0.07f, d.scopeLength * 0.5f}, {0.034f, 0.034f, 0.006f},
               lens);
        m.Part("ScopeMount", PrimitiveType::Cube, {0, 0.045f, 0}, {0.02f, 0.03f, 0.08f}, metal);
    }
    if (d.magazine) {
        m.Part("Magazine", PrimitiveType::Cube, {0, -0.07f, 0.05f}, {0.035f, 0.08f, 0.07f}, metal);
    }
    if (d.muzzleBrake) {
        m.Tube("MuzzleBrake", {0, 0.012f, front + d.barrelLength}, d.barrelRadius * 1.6f, 0.05f, metal);
    }
    if (d.shotgun) {
        // Sits on the centre line just above the barrel and 0.01 short of the muzzle.
        // Store_Shotgun_3 gets y = 0.012 + 0.016 + 0.005 = 0.033 and z = 0.12 + 0.4 - 0.01 = 0.51.
        // With twin barrels that is between the two.
        m.Part("Bead", PrimitiveType::Sphere,
               {0, 0.012f + d.barrelRadius + 0.005f, front + d.barrelLength - 0.01f},
               {0.008f, 0.008f, 0.008f}, metal);
    }
    return root;
}

} // namespace

void RegisterStorePrefabs() {
    PrefabTable<StoreDesign>::Register(Designs(), &StoreDesign::prefab, BuildStoreModel);
}

std::vector<std::string> StorePrefabNames() {
    return PrefabTable<StoreDesign>::Names(Designs(), &StoreDesign::prefab);
}

} // namespace hunt::content::prefabs
