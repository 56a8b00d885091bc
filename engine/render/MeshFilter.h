#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Which mesh an object draws (with its MeshRenderer). Like materials, the mesh is shared unless the
// filter is asked for its own copy with mesh().
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A filter drawing a shared mesh.
    explicit MeshFilter(Mesh* mesh) : sharedMesh_(mesh) {}

    // The mesh drawn (possibly shared with other objects); null when none or destroyed.
    Mesh* sharedMesh() const { return sharedMesh_.get(); }
    // Draws a mesh owned elsewhere.
    void SetSharedMesh(Mesh* mesh) { sharedMesh_ = mesh; }
    // This filter's own mesh: on first call a copy of the shared one is made, so edits touch only this
    // object. Null when there is no mesh to copy.
    Mesh* mesh();
    // Gives the filter a mesh to own and draw (a terrain, generated geometry).
    void SetMesh(std::unique_ptr<Mesh> mesh);

private:
    Ref<Mesh> sharedMesh_;
    std::unique_ptr<Mesh> ownMesh_;
};

} // namespace engine
