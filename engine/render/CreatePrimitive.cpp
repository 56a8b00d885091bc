/*
 * Builds a scene object from a built-in mesh and the two components needed to draw it.
 */
#include "engine/render/CreatePrimitive.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    Mesh* mesh = PrimitiveMeshes::Shared(type);
    GameObject* go = GameObject::Create(name.empty() ? mesh->name() : std::move(name));
    // Without a mesh in this filter, GatherMeshes would skip the renderer.
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>();
    return go;
}

} // namespace engine
