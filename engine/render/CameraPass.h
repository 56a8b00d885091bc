#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Texture2D;

// A vertex of camera-facing geometry built each frame (particles, lines), in world space.
struct WorldVertex {
    Vector3 position; // world space
    Vector2 uv;       // texture coordinates
    Color color;      // multiplied with the material
};

// Many copies of one mesh with one material: one instanced draw.
struct MeshBatch {
    const Mesh* mesh = nullptr;         // what is drawn
    const Material* material = nullptr; // how it looks
    std::uint32_t firstInstance = 0;    // into CameraPass::instances
    std::uint32_t instanceCount = 0;    // copies drawn
    float distance = 0;                 // from the camera (transparent items sort on it)
};

// A run of the pass's world vertices drawn with one material and texture, blended.
struct DynamicDraw {
    const Material* material = nullptr; // colour and blending
    const Texture2D* texture = nullptr; // null: white
    std::uint32_t firstIndex = 0;       // into CameraPass::dynamicIndices
    std::uint32_t indexCount = 0;       // indices drawn
};

// The lights one camera sees.
struct PassLighting {
    static constexpr int kMaxPointLights = 4;
    Color ambient;                                        // ambient light times its intensity
    Vector3 sunDirection{0, -1, 0};                       // the way the sun's light travels (unit)
    Color sunColor{0, 0, 0, 1};                           // colour times intensity; black without a sun
    int pointCount = 0;                                   // point lights in use
    std::array<Vector3, kMaxPointLights> pointPosition{}; // world positions
    std::array<Color, kMaxPointLights> pointColor{};      // colour times intensity
    std::array<float, kMaxPointLights> pointRange{};      // distance where each has faded out
};

// The fog one camera draws with.
struct PassFog {
    bool enabled = false;                       // fog drawn at all
    FogMode mode = FogMode::ExponentialSquared; // how it thickens
    Color color;                                // what surfaces fade to
    float density = 0;                          // exponential modes
    float start = 0;                            // linear mode: no fog before
    float end = 300;                            // linear mode: all fog after
};

// Everything a back end needs to draw one camera: made by the renderer, free of GPU state.
struct CameraPass {
    Matrix4x4 view;           // world to view
    Matrix4x4 projection;     // view to clip
    Matrix4x4 viewProjection; // world to clip
    Vector3 position;         // camera position
    Vector3 right;            // camera axes (billboards face the camera)
    Vector3 up;
    Rect viewport;                     // pixels in the target
    const Texture2D* target = nullptr; // null: the screen
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    Color colorFilter = Color::white;
    const Material* skybox = nullptr;
    PassLighting lighting;
    PassFog fog;

    std::vector<Matrix4x4> instances;   // object-to-world matrices of every batch
    std::vector<MeshBatch> opaque;      // grouped by mesh and material
    std::vector<MeshBatch> transparent; // one instance each, far to near
    std::vector<WorldVertex> dynamicVertices;
    std::vector<std::uint32_t> dynamicIndices;
    std::vector<DynamicDraw> dynamicDraws; // drawn after the transparent meshes

    // Empties the lists, keeping their memory for the next camera.
    void ClearLists() {
        instances.clear();
        opaque.clear();
        transparent.clear();
        dynamicVertices.clear();
        dynamicIndices.clear();
        dynamicDraws.clear();
    }
};

} // namespace engine
