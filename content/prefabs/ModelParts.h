#pragma once

// Weapon models put together from primitives: the gun and machine-gun prefabs share how one piece is
// made, placed and painted.

#include "engine/math/Vector3.h"
#include "engine/render/CreatePrimitive.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace hunt::content::prefabs {

// One primitive of a model, in the model's space (metres; the barrel points along +Z).
struct ModelPart {
    const char* name;
    engine::PrimitiveType shape;
    engine::Vector3 position;
    engine::Vector3 scale;
    engine::Vector3 euler;
    const char* material;
    // Parent part ("" = the model itself).
    const char* parent = "";
};

struct ModelPartOptions {
    // Pieces that must never stop a shot lose the collider their primitive comes with.
    bool keepCollider = true;
    // A piece hung under another piece gives its scale in the model's space: the parent's is undone.
    bool undoParentScale = false;
};

// Makes `part` under `parent`, placed, scaled and painted with its material (when that loads).
engine::GameObject* AddModelPart(const ModelPart& part, engine::Transform* parent, ModelPartOptions options);

// An empty object at `localPosition` under `parent`: a pivot, a muzzle, a spawn point.
engine::GameObject* EmptyAt(const std::string& name, engine::Transform* parent,
                            const engine::Vector3& localPosition);

} // namespace hunt::content::prefabs
