#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Builds the built-in shapes (see PrimitiveType for their sizes) and keeps one shared copy of each per
// engine, which every primitive object draws (so they batch together).
class PrimitiveMeshes {
public:
    // A new mesh of the shape.
    static std::unique_ptr<Mesh> Build(PrimitiveType type);
    // The current engine's shared mesh of the shape (do not edit it: every primitive uses it).
    static Mesh* Shared(PrimitiveType type);
};

} // namespace engine
