/*
 * Gives a filter a private mesh, by cloning the shared one on demand or adopting a given one, and
 * frees its previous own mesh.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    Mesh* current = sharedMesh_.get();
    if (current != nullptr && current != ownMesh_.get()) {
        ownMesh_ = current->Clone();
        sharedMesh_ = ownMesh_.get();
    }
    return sharedMesh_.get();
}

void MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh) {
    ownMesh_ = std::move(mesh);
    sharedMesh_ = ownMesh_.get();
}

} // namespace engine
