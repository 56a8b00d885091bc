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
    Vector3 position;
    Vector2 uv;
    Color color;
};

// Many copies of one mesh with one material: one instanced draw.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0; // into CameraPass::instances
    std::uint32_t instanceCount = 0;
    float distance = 0; // from the camera (transparent items sort on it)
};

// A run of the pass's world vertices drawn with one material and texture, blended.
struct DynamicDraw {
    const Material* material = nullptr;
    const Texture2D* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The lights one camera sees.
struct PassLighting {
    static constexpr int kMaxPointLights = 4;
    Color ambient;                  // ambient light times its intensity
    Vector3 sunDirection{0, -1, 0}; // the way the sun's light travels (unit)
    Color sunColor{0, 0, 0, 1};     // colour times intensity; black without a sun
    int pointCount = 0;             // point lights in use
    std::array<Vector3, kMaxPointLights> pointPosition{};
    std::array<Color, kMaxPointLights> pointColor{};
    std::array<float, kMaxPointLights> pointRange{};
};

// The fog one camera draws with.
struct PassFog {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color;
    float density = 0;
    float start = 0;
    float end = 300;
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
