#pragma once

#include "engine/render/CameraPass.h"

namespace engine {

class Camera;
class Renderer;

// Turns the scene as one camera sees it into a CameraPass: culls by layer and view frustum, groups
// opaque meshes by mesh and material into instanced batches, sorts transparent ones far to near, and
// builds the camera-facing geometry of particles and lines.
class CameraPassBuilder {
public:
    // Fills `pass` (its lists are emptied first) for `camera`.
    static void Build(const Camera& camera, Renderer& renderer, CameraPass& pass);
};

} // namespace engine
