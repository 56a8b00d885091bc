/*
 * Keeps GL copies of engine textures and meshes in step with their objects. Entries live in maps
 * keyed by instance id; a lookup creates the GL names on first use, then compares the stored
 * version with the object's and uploads again when they differ. An entry also holds a weak anchor
 * to its object, which Sweep tests to find GL names that nobody needs any more. Once a texture
 * becomes a render target, its pixels belong to the GPU and CPU uploads stop. The destructor
 * deletes GL names too, so the context must still be current when the cache goes away.
 */
#include "engine/render/GlResourceCache.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace engine {
namespace {

// Two things count as gone: an anchor that no longer locks because its last owner dropped it, and
// an anchor still held by someone but whose object pointer is null.
bool Alive(const std::weak_ptr<detail::Anchor>& anchor) {
    auto a = anchor.lock();
    return a && a->object != nullptr;
}

// The interleaved vertex layout of meshes.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
// 12 bytes of position, 12 of normal, 8 of uv and 4 of colour make 36. The attribute offsets and
// stride in Buffers come from this struct.
static_assert(sizeof(PackedVertex) == 36, "vertex layout is tightly packed");

// Trilinear reads mipmap levels, so Texture must generate them before sampling. Magnification has
// no mipmap variants, which is why Texture picks that filter separately.
GLint MinFilter(FilterMode mode) {
    switch (mode) {
    case FilterMode::Point:
        return GL_NEAREST;
    case FilterMode::Trilinear:
        return GL_LINEAR_MIPMAP_LINEAR;
    case FilterMode::Bilinear:
    default:
        return GL_LINEAR;
    }
}

// MirrorOnce has no wrap mode of its own in core GLES 3.0, so it clamps to the edge.
GLint Wrap(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
    case TextureWrapMode::MirrorOnce:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat:
    default:
        return GL_REPEAT;
    }
}

} // namespace

GlResourceCache::~GlResourceCache() {
    for (auto& [id, entry] : textures_) {
        Release(entry);
    }
    for (auto& [id, entry] : meshes_) {
        Release(entry);
    }
}

// The depth buffer is created together with the frame buffer, so one test covers both. Resetting
// the entry zeroes its names, which makes a second release harmless.
void GlResourceCache::Release(TextureEntry& entry) {
    if (entry.target.framebuffer != 0) {
        glDeleteFramebuffers(1, &entry.target.framebuffer);
        glDeleteRenderbuffers(1, &entry.target.depth);
    }
    if (entry.id != 0) {
        glDeleteTextures(1, &entry.id);
    }
    entry = TextureEntry{};
}

void GlResourceCache::Release(MeshEntry& entry) {
    if (entry.gpu.vertexArray != 0) {
        glDeleteVertexArrays(1, &entry.gpu.vertexArray);
        glDeleteBuffers(1, &entry.gpu.vertexBuffer);
        glDeleteBuffers(1, &entry.gpu.indexBuffer);
    }
    entry = MeshEntry{};
}

// Erasing returns the next iterator, so the loops advance by hand only when an entry stays.
// Pointers handed out by Target or Buffers for a swept entry end here.
void GlResourceCache::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!Alive(it->second.anchor)) {
            Release(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!Alive(it->second.anchor)) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// The map lookup inserts a blank entry for an unknown id, and a GL name of 0 marks it as new.
// References into the map survive later insertions, since an unordered_map never moves its
// elements.
GlResourceCache::TextureEntry& GlResourceCache::TextureEntryFor(const Texture2D& texture) {
    TextureEntry& entry = textures_[texture.GetInstanceID()];
    if (entry.id == 0) {
        entry.anchor = texture.anchor();
        glGenTextures(1, &entry.id);
    }
    return entry;
}

GLuint GlResourceCache::Texture(const Texture2D& texture) {
    TextureEntry& entry = TextureEntryFor(texture);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // A GPU-owned texture is never uploaded, because its CPU pixels would overwrite what a camera
    // drew.
    bool upload = !entry.gpuOwned && entry.version != texture.version();
    if (upload) {
        const auto& pixels = texture.GetPixels32();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        entry.version = texture.version();
        entry.width = texture.width();
        entry.height = texture.height();
    }
    int filter = static_cast<int>(texture.filterMode());
    // An upload replaces only level 0, so a trilinear texture needs its smaller levels rebuilt
    // even when the filter itself has not changed.
    if (filter != entry.filter || upload) {
        if (texture.filterMode() == FilterMode::Trilinear) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(texture.filterMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        entry.filter = filter;
    }
    int wrap = static_cast<int>(texture.wrapMode());
    // Wrap modes belong to the GL texture object and survive uploads, so they are set just when
    // they change.
    if (wrap != entry.wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(texture.wrapMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(texture.wrapMode()));
        entry.wrap = wrap;
    }
    return entry.id;
}

// Returns at once while the size matches. On a size change the same GL names get new storage, and
// the old contents are lost. The slow path leaves the frame buffer and the texture bound.
const GlResourceCache::GpuTarget* GlResourceCache::Target(const Texture2D& texture) {
    TextureEntry& entry = TextureEntryFor(texture);
    int w = texture.width();
    int h = texture.height();
    if (entry.target.framebuffer != 0 && entry.target.width == w && entry.target.height == h) {
        return &entry.target;
    }
    if (entry.target.framebuffer == 0) {
        glGenFramebuffers(1, &entry.target.framebuffer);
        glGenRenderbuffers(1, &entry.target.depth);
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // A null pointer allocates storage without filling it; the pixels are undefined until a pass
    // clears or draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Records the filter just set, so that Texture changes it again only if the texture asks for a
    // different one.
    entry.filter = static_cast<int>(FilterMode::Bilinear);
    entry.gpuOwned = true;
    entry.width = w;
    entry.height = h;
    glBindRenderbuffer(GL_RENDERBUFFER, entry.target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.target.depth);
    entry.target.width = w;
    entry.target.height = h;
    return &entry.target;
}

// An empty mesh gets null and no map entry. Otherwise the vertices are interleaved and both
// buffers refilled whenever the version differs, under the same GL names.
const GlResourceCache::GpuMesh* GlResourceCache::Buffers(const Mesh& mesh) {
    if (mesh.triangles().empty() || mesh.vertices().empty()) {
        return nullptr;
    }
    MeshEntry& entry = meshes_[mesh.GetInstanceID()];
    if (entry.gpu.vertexArray != 0 && entry.version == mesh.version()) {
        return &entry.gpu;
    }
    if (entry.gpu.vertexArray == 0) {
        entry.anchor = mesh.anchor();
        glGenVertexArrays(1, &entry.gpu.vertexArray);
        glGenBuffers(1, &entry.gpu.vertexBuffer);
        glGenBuffers(1, &entry.gpu.indexBuffer);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<PackedVertex> packed(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        PackedVertex& v = packed[i];
        v.position[0] = positions[i].x;
        v.position[1] = positions[i].y;
        v.position[2] = positions[i].z;
        // Normals, uvs and colours count only if there is one per vertex. With 4 positions and 3
        // normals, all four vertices get the up vector; likewise uvs fall back to zero and colours
        // to white.
        Vector3 n = normals.size() == positions.size() ? normals[i] : Vector3::up;
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        Vector2 uv = uvs.size() == positions.size() ? uvs[i] : Vector2(0, 0);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        Color32 c = colors.size() == positions.size() ? Color32(colors[i]) : Color32(255, 255, 255, 255);
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
    }
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());

    glBindVertexArray(entry.gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound. Draws then need to bind the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised bytes reach the shader as 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    // Unbound so that a later index buffer binding cannot replace this mesh's own.
    glBindVertexArray(0);
    entry.gpu.indexCount = static_cast<GLsizei>(indices.size());
    entry.version = mesh.version();
    return &entry.gpu;
}

} // namespace engine
