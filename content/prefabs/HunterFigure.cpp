/*
 * Assembles a standing figure from scaled primitives stacked upwards from the root's origin, with
 * one box as the optional weapon. Build sends each piece through Piece, which places it and picks
 * its material; layers are set afterwards, by a separate walk over the finished hierarchy.
 */
#include "content/prefabs/HunterFigure.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace hunt::content::prefabs {
namespace {

using engine::Vector3;

struct Part {
    const char* name;
    engine::PrimitiveType shape;
    Vector3 position;
    Vector3 scale;
    // "" takes the jacket's material.
    const char* material;
};

void Piece(const Part& part, engine::Transform* parent, const char* jacket) {
    engine::GameObject* go = engine::CreatePrimitive(part.shape, part.name);
    // Keeps the piece's local values instead of its world placement; the position and scale below
    // are then relative to the figure.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(part.position);
    go->transform()->SetLocalScale(part.scale);
    const char* material = part.material[0] != '\0' ? part.material : jacket;
    // If the material can't be loaded, the piece keeps the one its primitive came with.
    if (engine::Material* m = engine::Resources::Load<engine::Material>(material)) {
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    }
}

} // namespace

engine::GameObject* HunterFigure::Build(const char* name, engine::Transform* parent, const char* jacket,
                                        Weapon weapon) {
    engine::GameObject* figure = engine::GameObject::Create(name, parent);
    engine::Transform* t = figure->transform();
    const Part body[] = {
        {"Legs", engine::PrimitiveType::Capsule, {0, 0.45f, 0}, {0.33f, 0.45f, 0.28f}, "Mat_Player_Trousers"},
        {"Torso", engine::PrimitiveType::Capsule, {0, 1.15f, 0}, {0.43f, 0.39f, 0.29f}, ""},
        {"Head", engine::PrimitiveType::Sphere, {0, 1.63f, 0}, {0.24f, 0.24f, 0.24f}, "Mat_Player_Skin"},
        {"Cap", engine::PrimitiveType::Cylinder, {0, 1.77f, 0}, {0.26f, 0.04f, 0.26f}, ""},
    };
    for (const Part& part : body) {
        Piece(part, t, jacket);
    }
    if (weapon != Weapon::None) {
        // The machine gun is thicker but shorter than the rifle: 0.12 by 0.14 by 1.0 against 0.05
        // by 0.07 by 1.1.
        bool big = weapon == Weapon::MachineGun;
        Piece({"Weapon",
               engine::PrimitiveType::Cube,
               {0.2f, 1.15f, 0.25f},
               big ? Vector3{0.12f, 0.14f, 1.0f} : Vector3{0.05f, 0.07f, 1.1f},
               "Mat_Gun_Blued"},
              t, jacket);
    }
    return figure;
}

// Depth first, and just over the children present at the call, so pieces attached later keep their
// own layer.
void HunterFigure::SetLayerRecursively(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
    }
}

} // namespace hunt::content::prefabs
