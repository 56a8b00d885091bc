/*
 * Builds single trees, rocks and plants out of engine primitives. A static table holds one design
 * per kind, with its parts, collider, tag and layer, and the building code is the same for them
 * all, so a new kind is mostly a new table entry. A prop is a root object that carries the tag,
 * the scale and at most one collider, with the visible parts as its children. Whether a kind
 * counts as a tree also follows from the table, through its collider.
 */
#include "content/prefabs/environment/EnvironmentProps.h"

#include "content/prefabs/CreatureLayers.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace hunt::content::prefabs {
namespace {

using engine::PrimitiveType;
using engine::Vector3;

// One primitive of a prop, in the prop's space (metres, the ground at y = 0).
struct PropPart {
    const char* name;
    PrimitiveType shape;
    Vector3 position;
    Vector3 scale;
    const char* material;
};

// What blocks shots and feet: none, an upright capsule (trees) or a box (rocks).
enum class PropCollider { None, Capsule, Box };

// All that sets one kind apart from another. The collider's size and centre are in the prop's
// unscaled space and are not read when the collider is None.
struct PropDesign {
    const char* name;
    std::vector<PropPart> parts;
    PropCollider collider;
    // Capsule: radius in x, height in y. Box: the full size.
    Vector3 colliderSize;
    Vector3 colliderCenter;
    const char* tag;
    int layer;
};

// Cylinders are 2 high and cones 1 high before scaling (both 1 across); spheres and cubes are 1.
const PropDesign& Design(PropKind kind) {
    // Entries must stand in the order of PropKind, whose value is the index. A part's position is
    // its middle: the pine's trunk has a y scale of 1.5 on a cylinder 2 high, so it is 3 high and,
    // centred at 1.5, stands on the ground. The rock's box, 1.3 high and centred at 0.35, runs
    // from -0.3 to 1.0, so the boulder sits partly in the ground.
    static const PropDesign designs[] = {
        {"Pine",
         {{"Trunk", PrimitiveType::Cylinder, {0, 1.5f, 0}, {0.36f, 1.5f, 0.36f}, "Mat_Env_Bark"},
          {"Crown", PrimitiveType::Cone, {0, 4.6f, 0}, {3.4f, 4.6f, 3.4f}, "Mat_Env_PineNeedles"},
          {"Crown", PrimitiveType::Cone, {0, 7.4f, 0}, {2.3f, 3.4f, 2.3f}, "Mat_Env_PineNeedles"}},
         PropCollider::Capsule,
         {0.3f, 8.5f, 0},
         {0, 4.25f, 0},
         "Wood",
         0},
        {"Broadleaf",
         {{"Trunk", PrimitiveType::Cylinder, {0, 2.0f, 0}, {0.46f, 2.0f, 0.46f}, "Mat_Env_Bark"},
          {"Crown", PrimitiveType::Sphere, {0, 5.6f, 0}, {4.6f, 4.0f, 4.6f}, "Mat_Env_Leaves"},
          {"Crown", PrimitiveType::Sphere, {1.0f, 4.7f, 0.7f}, {3.0f, 2.6f, 3.0f}, "Mat_Env_Leaves"}},
         PropCollider::Capsule,
         {0.35f, 5.0f, 0},
         {0, 2.5f, 0},
         "Wood",
         0},
        {"Acacia",
         {{"Trunk", PrimitiveType::Cylinder, {0, 1.9f, 0}, {0.3f, 1.9f, 0.3f}, "Mat_Env_Bark"},
          {"Crown", PrimitiveType::Sphere, {0, 4.1f, 0}, {6.5f, 1.3f, 6.5f}, "Mat_Env_AcaciaLeaves"}},
         PropCollider::Capsule,
         {0.25f, 4.4f, 0},
         {0, 2.2f, 0},
         "Wood",
         0},
        {"SnowPine",
         {{"Trunk", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.36f, 1.2f, 0.36f}, "Mat_Env_Bark"},
          {"Crown", PrimitiveType::Cone, {0, 4.2f, 0}, {3.2f, 4.4f, 3.2f}, "Mat_Env_PineNeedles"},
          {"SnowCap", PrimitiveType::Cone, {0, 6.9f, 0}, {1.7f, 2.4f, 1.7f}, "Mat_Env_Snow"}},
         PropCollider::Capsule,
         {0.3f, 7.6f, 0},
         {0, 3.8f, 0},
         "Wood",
         0},
        {"Rock",
         {{"Boulder", PrimitiveType::Sphere, {0, 0.35f, 0}, {2.4f, 1.5f, 1.9f}, "Mat_Env_Rock"}},
         PropCollider::Box,
         {2.0f, 1.3f, 1.6f},
         {0, 0.35f, 0},
         "Ground",
         CreatureLayers::Ground},
        {"Bush",
         {{"Leaves", PrimitiveType::Sphere, {0, 0.4f, 0}, {1.8f, 1.2f, 1.8f}, "Mat_Env_Bush"}},
         PropCollider::None,
         {},
         {},
         "Untagged",
         0},
        {"GrassTuft",
         {{"Blades", PrimitiveType::Cone, {0, 0.55f, 0}, {1.0f, 1.3f, 1.0f}, "Mat_Env_DryGrass"}},
         PropCollider::None,
         {},
         {},
         "Untagged",
         0},
    };
    return designs[static_cast<int>(kind)];
}

} // namespace

// The position is the foot of the prop, as the parts are laid out from y = 0 upwards. The caller
// owns the choice of height; nothing here looks at the terrain.
engine::GameObject* EnvironmentProps::Build(PropKind kind, engine::Transform* parent, const Vector3& position,
                                            float yaw, float scale) {
    const PropDesign& design = Design(kind);
    engine::GameObject* root = engine::GameObject::Create(design.name, parent);
    // The tag goes on the root alone, where the collider is added, while the layer is repeated on
    // each part below.
    root->SetTag(design.tag);
    root->SetLayer(design.layer);
    engine::Transform* t = root->transform();
    // Set in world space, unlike the parts' local positions. The two agree for the parent as long
    // as its group stands unturned and unscaled at the origin.
    t->SetPosition(position);
    t->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    // One factor for all axes keeps the proportions, and it reaches the parts and the collider
    // through the root: a pine at 1.4 has a capsule 8.5 * 1.4 = 11.9 high.
    t->SetLocalScale(Vector3(scale, scale, scale));
    for (const PropPart& part : design.parts) {
        engine::GameObject* go = engine::CreatePrimitive(part.shape, part.name);
        go->SetLayer(design.layer);
        // Parented without keeping the world placement, so that the position and scale set next
        // count in the prop's space.
        go->transform()->SetParent(t, false);
        go->transform()->SetLocalPosition(part.position);
        go->transform()->SetLocalScale(part.scale);
        // When the material can't be loaded, the part keeps the one the primitive came with.
        if (engine::Material* material = engine::Resources::Load<engine::Material>(part.material)) {
            go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        }
    }
    switch (design.collider) {
    case PropCollider::Capsule:
        // The 1 picks the y axis, so the capsule stands upright like the trunk. The z of the size
        // is unused here.
        root->AddComponent<engine::CapsuleCollider>(design.colliderSize.x, design.colliderSize.y, 1,
                                                    design.colliderCenter);
        break;
    case PropCollider::Box:
        root->AddComponent<engine::BoxCollider>(design.colliderSize, design.colliderCenter);
        break;
    case PropCollider::None:
        break;
    }
    return root;
}

// Decided by the collider, so a new kind with a capsule is also grouped with the trees when a map
// is scattered, whatever it looks like.
bool EnvironmentProps::IsTree(PropKind kind) {
    return Design(kind).collider == PropCollider::Capsule;
}

const char* EnvironmentProps::Name(PropKind kind) {
    return Design(kind).name;
}

} // namespace hunt::content::prefabs
