#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;
class Object;
class Texture2D;
namespace detail {
struct Anchor;
}

// GPU copies of meshes and textures, keyed by the object's instance id. A copy is refreshed when its
// object's version changes and freed once the object is gone (Sweep).
class GlResourceCache {
public:
    // The vertex array of a mesh: positions, normals, uvs and colours at locations 0..3, indices bound.
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    // An off-screen target drawing into a texture.
    struct GpuTarget {
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    // The GL texture of a texture, uploaded or refreshed as needed, sampling as its modes say.
    GLuint Texture(const Texture2D& texture);
    // The buffers of a mesh, uploaded or refreshed as needed; null for an empty mesh.
    const GpuMesh* Buffers(const Mesh& mesh);
    // A frame buffer drawing into `texture` (with its own depth buffer).
    const GpuTarget* Target(const Texture2D& texture);
    // Frees the copies of destroyed objects.
    void Sweep();

private:
    struct TextureEntry {
        std::weak_ptr<detail::Anchor> anchor;
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        int filter = -1;
        int wrap = -1;
        bool gpuOwned = false; // drawn into by a camera: the CPU pixels no longer apply
        GpuTarget target;
    };
    struct MeshEntry {
        std::weak_ptr<detail::Anchor> anchor;
        std::uint64_t version = 0;
        GpuMesh gpu;
    };

    static void Release(TextureEntry& entry);
    static void Release(MeshEntry& entry);
    TextureEntry& TextureEntryFor(const Texture2D& texture);

    std::unordered_map<int, TextureEntry> textures_;
    std::unordered_map<int, MeshEntry> meshes_;
};

} // namespace engine
