/*
 * Fills a map object once, when it wakes, with one of three contents chosen by `kind`: an
 * environment template, a ring of barns or a ring of snowy pines. The two rings share one method:
 * draw a point from a generator started with `seed`, cast a ray down to find the ground, skip the
 * point if there is none, and stop at a wanted number or a limit of attempts. Everything made is
 * parented to this object, but positions are searched in world space around the origin. The ground
 * must therefore have its colliders before a ring wakes.
 */
#include "content/scenes/MapDressing.h"

#include "content/prefabs/CreatureLayers.h"
#include "content/prefabs/environment/EnvironmentProps.h"
#include "content/prefabs/environment/PlacementRandom.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "levels/WaterTextureHandler.h"

#include <cmath>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using prefabs::PlacementRandom;

// The farm of the bird hunt: a few barns and sheds out past the clearing.
constexpr int kBuildings = 5;
constexpr float kBuildingRingMin = 48.0f;
constexpr float kBuildingRingMax = 70.0f;
// The Christmas hunt's snowy forest around the clearing.
constexpr int kSnowTrees = 45;
constexpr float kSnowRingMin = 30.0f;
constexpr float kSnowRingMax = 150.0f;
constexpr float kSnowTreeSpacing = 6.0f;
// The ray starts at this height and is twice as long, so it finds ground between 400 and -400.
constexpr float kSearchHeight = 400.0f;

// Where the map's ground lies under (x, z); false over water or outside the map.
bool GroundAt(float x, float z, Vector3& point) {
    // Pending transform changes are pushed to physics first; otherwise the ray could miss ground
    // that was created or moved just before.
    engine::Physics::SyncTransforms();
    engine::RaycastHit hit;
    // A mask with just the ground layer's bit, so other layers cannot stop the ray. On a miss
    // `point` keeps its old value, so callers must check the result before using it.
    int ground = 1 << prefabs::CreatureLayers::Ground;
    if (!engine::Physics::Raycast(Vector3(x, kSearchHeight, z), Vector3::down, hit, kSearchHeight * 2.0f,
                                  ground, engine::QueryTriggerInteraction::Ignore)) {
        return false;
    }
    point = hit.point;
    return true;
}

// A box part of a building, drawn with `material` and solid to feet and shots.
GameObject* Part(const char* name, engine::Transform* parent, const Vector3& position, const Vector3& size,
                 const Vector3& euler, const char* material) {
    // Position, tilt and size are local to the barn, so the barn's own yaw and scale apply to
    // every part. The collider is a unit cube that grows with the local scale and so matches the
    // drawn box.
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Cube, name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(euler));
    go->transform()->SetLocalScale(size);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Resources::Load<engine::Material>(material));
    go->AddComponent<engine::BoxCollider>(Vector3::one);
    go->SetTag("Wood");
    return go;
}

// A barn: walls, a pitched roof of two slabs and a door.
void Barn(engine::Transform* parent, const Vector3& at, float yaw, float scale) {
    GameObject* barn = GameObject::Create("Barn", parent);
    barn->transform()->SetPosition(at);
    barn->transform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    barn->transform()->SetLocalScale(Vector3::one * scale);
    engine::Transform* t = barn->transform();
    // The walls are 4.5 high around y 2.0 and so reach from -0.25 to 4.25, with a strip below the
    // barn's origin. Each roof slab is 4 deep and tilted 35 degrees, covering about 1.64 to either
    // side of its centre in z; centres at -1.6 and 1.6 make the slabs meet near the middle.
    Part("Walls", t, {0.0f, 2.0f, 0.0f}, {8.0f, 4.5f, 6.0f}, {}, "Mat_Env_BarnWall");
    Part("Roof Left", t, {0.0f, 5.1f, -1.6f}, {8.6f, 0.3f, 4.0f}, {-35.0f, 0.0f, 0.0f}, "Mat_Env_BarnRoof");
    Part("Roof Right", t, {0.0f, 5.1f, 1.6f}, {8.6f, 0.3f, 4.0f}, {35.0f, 0.0f, 0.0f}, "Mat_Env_BarnRoof");
    Part("Door", t, {0.0f, 1.3f, -3.02f}, {2.4f, 2.8f, 0.1f}, {}, "Mat_Env_Bark");
}

} // namespace

// A standard exception from any builder ends as a warning, so one bad template or material does
// not stop the scene. Pieces placed before the failure remain.
void MapDressing::Awake() {
    try {
        switch (kind) {
        case Kind::Map:
            BuildMap();
            break;
        case Kind::Buildings:
            BuildBuildings();
            break;
        case Kind::SnowTrees:
            BuildSnowTrees();
            break;
        }
    } catch (const std::exception& error) {
        engine::Log::Warningf("map '{}': its dressing could not be made ({})", name(), error.what());
    }
}

void MapDressing::BuildMap() {
    if (!environment) {
        engine::Log::Warningf("map '{}': no environment '{}' to place", name(), environment.name());
        return;
    }
    GameObject* made = engine::Object::Instantiate(environment, transform());
    // Every water surface of the map shows the map's own water.
    for (engine::Transform* child : made->transform()->GetComponentsInChildren<engine::Transform>(true)) {
        GameObject* go = child->gameObject();
        // An object that already has a handler is skipped, so a template may bring its own without
        // getting a second one.
        if (go->CompareTag("Water") && go->GetComponent<engine::MeshRenderer>() != nullptr &&
            go->GetComponent<KorvelScripts::WaterTextureHandler>() == nullptr) {
            go->AddComponent<KorvelScripts::WaterTextureHandler>();
        }
    }
}

void MapDressing::BuildBuildings() {
    PlacementRandom random(seed);
    int placed = 0;
    // At most 50 attempts for 5 barns. A point without ground does not advance `placed`, so the
    // next attempt tries the same sector with new numbers; a map with little ground may end up
    // with fewer barns.
    for (int attempt = 0; attempt < kBuildings * 10 && placed < kBuildings; ++attempt) {
        // Spread around the ring, each in its own sector.
        float sector = 6.2831853f / static_cast<float>(kBuildings);
        // A sector is 72 degrees and the random shift at most 43.2, so the third barn (placed = 2)
        // stands between 144 and 187.2 degrees. At least 28.8 degrees remain between neighbours,
        // which is why no spacing test is needed.
        float angle = sector * static_cast<float>(placed) + random.Range(0.0f, sector * 0.6f);
        float radius = random.Range(kBuildingRingMin, kBuildingRingMax);
        Vector3 ground;
        if (!GroundAt(radius * std::cos(angle), radius * std::sin(angle), ground)) {
            continue;
        }
        // Facing the clearing, sunk a little into the slope.
        float yaw = 90.0f - angle * 57.29578f + 180.0f;
        Barn(transform(), ground - Vector3(0.0f, 0.4f, 0.0f), yaw, random.Range(0.9f, 1.25f));
        ++placed;
    }
}

void MapDressing::BuildSnowTrees() {
    PlacementRandom random(seed);
    std::vector<Vector3> taken;
    for (int attempt = 0; attempt < kSnowTrees * 8 && static_cast<int>(taken.size()) < kSnowTrees;
         ++attempt) {
        float angle = random.Range(0.0f, 6.2831853f);
        // Drawing the squared radius and taking the root spreads the trees evenly by area; a plain
        // radius would crowd them near the inner edge. Squares run from 900 to 22500, so the
        // middle draw of 11700 gives a radius of about 108.
        float radius = std::sqrt(random.Range(kSnowRingMin * kSnowRingMin, kSnowRingMax * kSnowRingMax));
        Vector3 ground;
        if (!GroundAt(radius * std::cos(angle), radius * std::sin(angle), ground)) {
            continue;
        }
        bool crowded = false;
        for (const Vector3& other : taken) {
            // The distance includes the height difference, so trees on a steep slope may stand
            // closer than 6 units when seen from above.
            crowded |= (other - ground).magnitude() < kSnowTreeSpacing;
        }
        if (crowded) {
            continue;
        }
        taken.push_back(ground);
        float scale = random.Range(0.9f, 1.6f);
        // The trunk is sunk in proportion to its scale, 0.24 units at scale 1.6, so large trees do
        // not show a gap on a slope. `taken` keeps the unsunk ground point.
        prefabs::EnvironmentProps::Build(prefabs::PropKind::SnowPine, transform(),
                                         ground - Vector3(0.0f, 0.15f * scale, 0.0f),
                                         random.Range(0.0f, 360.0f), scale);
    }
}

} // namespace hunt::content::scenes
