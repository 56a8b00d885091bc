/*
 * Turns one part description into a primitive object hung under a parent, or makes a bare object
 * there. The transform is filled in first, then the collider and material are settled, and the
 * caller gets the finished object back.
 */
#include "content/prefabs/ModelParts.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace hunt::content::prefabs {

engine::GameObject* AddModelPart(const ModelPart& part, engine::Transform* parent, ModelPartOptions options) {
    engine::GameObject* go = engine::CreatePrimitive(part.shape, part.name);
    engine::Transform* t = go->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(part.position);
    t->SetLocalEulerAngles(part.euler);
    if (options.undoParentScale) {
        // A parent scaled 0.5 on x and a part of 0.2 give a local 0.4, which the parent shrinks
        // back to 0.2. Only the direct parent's scale is undone, and none of its components may be
        // zero.
        const engine::Vector3& s = parent->localScale();
        t->SetLocalScale(
            engine::Vector3::Scale(part.scale, engine::Vector3(1.0f / s.x, 1.0f / s.y, 1.0f / s.z)));
    } else {
        t->SetLocalScale(part.scale);
    }
    if (!options.keepCollider) {
        if (auto* collider = go->GetComponent<engine::Collider>()) {
            engine::Object::DestroyImmediate(collider);
        }
    }
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) {
        // A material that fails to load leaves the primitive's own one in place.
        if (engine::Material* material = engine::Resources::Load<engine::Material>(part.material)) {
            renderer->SetSharedMaterial(material);
        }
    }
    return go;
}

engine::GameObject* EmptyAt(const std::string& name, engine::Transform* parent,
                            const engine::Vector3& localPosition) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

} // namespace hunt::content::prefabs
