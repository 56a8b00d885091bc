/*
 * Draws frames with OpenGL ES 3. BeginFrame chooses between the window's own frame buffer and an
 * offscreen one, DrawCamera and Draw2D add to it, and EndFrame copies an offscreen frame to the
 * window and swaps. The frame's clear is deferred until something needs it, so that a camera
 * covering the whole frame can do it with its own colour. Within a camera pass, SetPassUniforms
 * must run first, because it selects the surface program that the material and draw steps then
 * use. GL state carries over between calls, so the methods set what they depend on.
 */
#include "engine/render/GlesRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlDriverScope.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

constexpr GLuint kInstanceLocation = 4; // four vec4 columns at 4..7

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Instance columns at 4..7 read from `buffer` starting at matrix `first`.
void BindInstanceColumns(GLuint buffer, std::uint32_t first) {
    // Attribute pointers capture the buffer bound at the time of the call and are stored in the
    // current vertex array, so the caller binds the target array first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(Matrix4x4));
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kInstanceLocation + c);
        // GLES 3.0 draws have no base instance, so a batch's start goes into the offset. With
        // 64-byte matrices, first = 2 and column 1 start at 2 * 64 + 16 = 144.
        glVertexAttribPointer(kInstanceLocation + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(first * sizeof(Matrix4x4) + c * sizeof(float) * 4));
        // A divisor of 1 advances the column once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstanceLocation + c, 1);
    }
}

// Gives the instance columns the identity matrix as constant attributes (unbatched geometry).
void IdentityInstanceColumns() {
    // A disabled array makes the shader read the attribute's constant value instead. Column c gets
    // its 1 in component c, which gives the identity.
    for (GLuint c = 0; c < 4; ++c) {
        glDisableVertexAttribArray(kInstanceLocation + c);
        glVertexAttrib4f(kInstanceLocation + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f,
                         c == 3 ? 1.f : 0.f);
    }
}

// One float attribute of a vertex layout.
struct FloatAttribute {
    GLuint location;
    GLint components;
    std::size_t offset;
};

// A vertex array over a vertex and an index buffer refilled every frame.
void CreateStreamArray(GLuint& array, GLuint& vertices, GLuint& indices, GLsizei stride,
                       std::initializer_list<FloatAttribute> attributes) {
    // The index buffer binding is kept in the vertex array, so later draws bind just the array.
    // The new array is left bound; the caller unbinds it.
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, stride, Offset(a.offset));
    }
}

// Rounds to the nearest pixel, with halves going away from zero: 10.5 gives 11.
GLint ViewportCoordinate(float v) {
    return static_cast<GLint>(std::lround(v));
}

} // namespace

// glGetString returns null on an error; that part then reads "?" instead of building a string from
// a null pointer.
std::string GlesRenderBackend::DriverDescription() {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

// A shader that fails to build is logged and ends the set-up before any buffer is made. ready_
// takes its value from the GL error state at the very end.
GlesRenderBackend::GlesRenderBackend(Window& window) : window_(window) {
    GlDriverScope driver;
    std::string error;
    // The index in surfaces_ equals the number of point lights compiled in, which SetPassUniforms
    // relies on when it picks a program.
    for (std::size_t points = 0; points < surfaces_.size(); ++points) {
        std::string fragment = GlShaderSources::SurfaceFragment(static_cast<int>(points));
        if (!surfaces_[points].Build("surface", GlShaderSources::kSurfaceVertex, fragment.c_str(), error)) {
            Log::Errorf("renderer: {}", error);
            return;
        }
    }
    if (!sky_.Build("sky", GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment, error) ||
        !flat_.Build("2d", GlShaderSources::k2DVertex, GlShaderSources::k2DFragment, error)) {
        Log::Errorf("renderer: {}", error);
        return;
    }
    glGenBuffers(1, &instanceBuffer_);
    // Has no attributes: the sky's vertex shader derives its three corners from gl_VertexID.
    glGenVertexArrays(1, &emptyArray_);

    const auto worldStride = static_cast<GLsizei>(sizeof(WorldVertex));
    // Locations follow the surface vertex shader. World vertices carry no normal, so location 1 is
    // left out here and DrawDynamic supplies a constant.
    CreateStreamArray(dynamicArray_, dynamicVertices_, dynamicIndices_, worldStride,
                      {{0, 3, offsetof(WorldVertex, position)},
                       {2, 2, offsetof(WorldVertex, uv)},
                       {3, 4, offsetof(WorldVertex, color)}});
    const auto flatStride = static_cast<GLsizei>(sizeof(Vertex2D));
    CreateStreamArray(flatArray_, flatVertices_, flatIndices_, flatStride,
                      {{0, 2, offsetof(Vertex2D, position)},
                       {1, 2, offsetof(Vertex2D, uv)},
                       {2, 4, offsetof(Vertex2D, color)}});
    glBindVertexArray(0);

    glGenFramebuffers(1, &frameBuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    ready_ = glGetError() == GL_NO_ERROR;
    if (!ready_) {
        Log::Error("renderer: GL set-up failed");
    }
}

// Only the names made directly by this class are deleted here. The cache frees its own when the
// members are destroyed after this body, so the GL context has to outlive the whole object.
GlesRenderBackend::~GlesRenderBackend() {
    GlDriverScope driver;
    GLuint buffers[] = {instanceBuffer_, dynamicVertices_, dynamicIndices_, flatVertices_, flatIndices_};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {emptyArray_, dynamicArray_, flatArray_};
    glDeleteVertexArrays(3, arrays);
    glDeleteFramebuffers(1, &frameBuffer_);
    GLuint renderbuffers[] = {colorBuffer_, depthBuffer_};
    glDeleteRenderbuffers(2, renderbuffers);
}

// New storage goes under the existing names, and both buffers are attached again. The size is
// recorded even if the result is incomplete, so the error is logged per resize and not per frame.
void GlesRenderBackend::ResizeFrame(int width, int height) {
    if (width == frameWidth_ && height == frameHeight_) {
        return;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Errorf("renderer: the {}x{} frame buffer is incomplete", width, height);
    }
    frameWidth_ = width;
    frameHeight_ = height;
}

void GlesRenderBackend::BeginFrame(int width, int height) {
    GlDriverScope driver;
    stats_ = {};
    // After a sweep the countdown restarts at 60, so the next one comes on the 60th following
    // frame.
    if (--sweepCountdown_ <= 0) {
        cache_.Sweep();
        sweepCountdown_ = 60;
    }
    // A zero size, as from a minimised window, becomes one pixel so that the storage and viewport
    // stay valid.
    width = std::max(1, width);
    height = std::max(1, height);
    // Drawing straight into the window skips the final blit and with it any scaling, so the sizes
    // must match exactly. The window also needs a depth buffer, because camera passes test against
    // it.
    bool direct = drawToWindow_ && window_.hasDepthBuffer() && width == window_.drawableWidth() &&
                  height == window_.drawableHeight();
    if (direct) {
        frameWidth_ = width;
        frameHeight_ = height;
        frameTarget_ = 0;
    } else {
        if (frameTarget_ == 0) {
            frameWidth_ = 0; // the offscreen buffers may not have this size yet
        }
        ResizeFrame(width, height);
        frameTarget_ = frameBuffer_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    glViewport(0, 0, frameWidth_, frameHeight_);
    // glClear obeys the scissor box and the write masks, so whatever the last frame left set is
    // undone before the clears to come.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearDepthf(1.0f);
    // The clear waits: a first camera covering the whole frame clears it with its own colour.
    frameNeedsClear_ = true;
    hasFrame_ = true;
}

// Clears to opaque black at most once per frame. It leaves scissoring off and the frame target
// bound, so a caller that needs a clip rectangle must set it again afterwards.
void GlesRenderBackend::ClearFrameIfNeeded() {
    if (!frameNeedsClear_) {
        return;
    }
    frameNeedsClear_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Prepares the pass's colour and depth and returns whether the sky must be drawn later. A Skybox
// camera without a skybox material falls back to its background colour. A pass with its own target
// leaves the frame's pending clear alone.
bool GlesRenderBackend::Clear(const CameraPass& pass) {
    GLbitfield bits = 0;
    bool sky = false;
    switch (pass.clearFlags) {
    case CameraClearFlags::Skybox:
        bits = GL_DEPTH_BUFFER_BIT;
        if (pass.skybox != nullptr) {
            sky = true;
        } else {
            bits |= GL_COLOR_BUFFER_BIT;
        }
        break;
    case CameraClearFlags::SolidColor:
        bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        break;
    case CameraClearFlags::Depth:
        bits = GL_DEPTH_BUFFER_BIT;
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    // A clear bypasses the shaders, where the colour filter is otherwise applied, so the filter is
    // multiplied in here.
    Color c = pass.background * pass.colorFilter;
    if (sky) {
        c = Color::black; // under the sky, as if cleared with the frame
    }
    if (pass.target == nullptr && frameNeedsClear_) {
        // Edges are rounded as for the viewport: in a frame 1280 wide, a viewport from 0 with
        // width 1279.6 rounds to 1280 and counts as whole.
        bool wholeFrame = pass.viewport.x <= 0.0f && pass.viewport.y <= 0.0f &&
                          ViewportCoordinate(pass.viewport.x + pass.viewport.width) >= frameWidth_ &&
                          ViewportCoordinate(pass.viewport.y + pass.viewport.height) >= frameHeight_;
        // A camera that clears depth alone or nothing does not qualify: it would let the previous
        // contents show through, so the frame needs its black clear first.
        if (wholeFrame && (sky || (bits & GL_COLOR_BUFFER_BIT) != 0)) {
            // One clear for the frame and this camera: the sky (drawn later) or the colour covers all.
            bits |= GL_COLOR_BUFFER_BIT;
            frameNeedsClear_ = false;
        } else {
            // This switches scissoring off, so the viewport rectangle is set again below;
            // otherwise the camera's own clear would wipe the whole frame.
            ClearFrameIfNeeded();
            GLint x = ViewportCoordinate(pass.viewport.x);
            GLint y = ViewportCoordinate(pass.viewport.y);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, std::max(1, ViewportCoordinate(pass.viewport.width)),
                      std::max(1, ViewportCoordinate(pass.viewport.height)));
        }
    }
    if (bits != 0) {
        glClearColor(c.r, c.g, c.b, 1.0f);
        // Depth is cleared only while depth writes are on, and an earlier transparent draw may
        // have turned them off.
        glDepthMask(GL_TRUE);
        glClear(bits);
    }
    return sky;
}

// Call it only when Clear returned true, which ensures that the skybox is not null. It switches to
// the sky program, so the caller must make the surface program current again.
void GlesRenderBackend::DrawSky(const CameraPass& pass) {
    const Material& m = *pass.skybox;
    sky_.Use();
    sky_.Set("u_inverseViewProjection", pass.viewProjection.inverse());
    sky_.Set("u_cameraPosition", pass.position);
    sky_.SetRgb("u_skyColor", m.GetColor("_SkyColor"));
    sky_.SetRgb("u_horizonColor", m.GetColor("_HorizonColor"));
    sky_.SetRgb("u_groundColor", m.GetColor("_GroundColor"));
    float exponent = m.GetFloat("_Exponent");
    // A missing or non-positive exponent becomes 1, a straight blend from horizon to sky.
    sky_.Set("u_exponent", exponent > 0.0f ? exponent : 1.0f);
    sky_.Set("u_colorFilter", pass.colorFilter);
    // Drawn after the opaque meshes at the far plane: only the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    // The triangle lies exactly at depth 1.0, the value the buffer was cleared to. A strict
    // less-than test would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The last frame's meshes leave face culling on; the screen-wide triangle must not be culled.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlesRenderBackend::SetPassUniforms(const CameraPass& pass) {
    // The count is clamped to the range of compiled programs, so extra lights are dropped instead
    // of indexing past the last one.
    surface_ = &surfaces_[static_cast<std::size_t>(
        std::clamp(pass.lighting.pointCount, 0, PassLighting::kMaxPointLights))];
    surface_->Use();
    surface_->Set("u_viewProjection", pass.viewProjection);
    surface_->Set("u_cameraPosition", pass.position);
    surface_->SetRgb("u_ambient", pass.lighting.ambient);
    surface_->Set("u_sunDirection", pass.lighting.sunDirection);
    surface_->SetRgb("u_sunColor", pass.lighting.sunColor);
    // The full arrays are sent whatever the count; the shader's fixed loop reads just the first
    // pointCount entries.
    surface_->SetArray("u_pointPosition", pass.lighting.pointPosition.data(), PassLighting::kMaxPointLights);
    surface_->SetRgbArray("u_pointColor", pass.lighting.pointColor.data(), PassLighting::kMaxPointLights);
    std::array<float, PassLighting::kMaxPointLights> ranges{};
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // The shader divides the distance by the range, so a range of zero is raised to a small
        // positive value.
        ranges[i] = std::max(pass.lighting.pointRange[i], 1e-3f);
    }
    surface_->SetArray("u_pointRange", ranges.data(), PassLighting::kMaxPointLights);
    // 0 switches fog off in the shader, 1 is linear, 2 exponential and other values exponential
    // squared, so the mode's numbers must agree with that.
    surface_->Set("u_fogMode", pass.fog.enabled ? static_cast<int>(pass.fog.mode) : 0);
    surface_->SetRgb("u_fogColor", pass.fog.color);
    // Packed as density, start and end. Linear fog from 10 to 50 at distance 20 leaves (50 - 20) /
    // 40 = 0.75 of the surface colour visible.
    surface_->Set("u_fogParams", Vector3(pass.fog.density, pass.fog.start, pass.fog.end));
    surface_->Set("u_colorFilter", pass.colorFilter);
    // Matches the texture unit that BindTexture activates.
    surface_->Set("u_texture", 0);
}

// Both shader families multiply by the texel, so no texture means the white one, which leaves
// colours unchanged. If that is absent too, texture 0 is bound.
void GlesRenderBackend::BindTexture(const Texture2D* texture) {
    const Texture2D* t = texture != nullptr ? texture : Texture2D::whiteTexture();
    glActiveTexture(GL_TEXTURE0);
    if (t == nullptr) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    // Called for its side effect: it leaves the texture bound to the active unit, after any upload
    // that is due.
    cache_.Texture(*t);
}

// Writes into the program chosen by SetPassUniforms. A texture override wins over the material's
// own texture, and without either BindTexture falls back to white.
void GlesRenderBackend::SetMaterial(const Material& material, const Texture2D* textureOverride) {
    surface_->Set("u_color", material.color());
    surface_->SetRgb("u_emission", material.emission());
    surface_->Set("u_lit", material.shader() == ShaderKind::Lit ? 1 : 0);
    surface_->Set("u_opaque", material.transparent() ? 0 : 1);
    Vector2 scale = material.mainTextureScale();
    Vector2 offset = material.mainTextureOffset();
    surface_->Set("u_uvScaleOffset", Vector4(scale.x, scale.y, offset.x, offset.y));
    BindTexture(textureOverride != nullptr ? textureOverride : material.mainTexture());
}

void GlesRenderBackend::DrawMeshBatches(const CameraPass& pass, bool transparent) {
    const auto& batches = transparent ? pass.transparent : pass.opaque;
    if (batches.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind clockwise seen from the front (see Mesh).
    glFrontFace(GL_CW);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up properly: alpha 0.5 over an opaque
        // 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are hidden by opaque ones but do not hide each other through depth;
        // their result depends on the order of the batches.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const Material* current = nullptr;
    for (const MeshBatch& batch : batches) {
        const GlResourceCache::GpuMesh* gpu = cache_.Buffers(*batch.mesh);
        if (gpu == nullptr) {
            continue;
        }
        // Neighbouring batches with the same material skip the uniform and texture work, so the
        // order of batches affects the cost.
        if (batch.material != current) {
            SetMaterial(*batch.material, nullptr);
            current = batch.material;
        }
        glBindVertexArray(gpu->vertexArray);
        // The pointers are set again for each batch, because they are stored in the mesh's vertex
        // array and may still point at another batch's first matrix.
        BindInstanceColumns(instanceBuffer_, batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(batch.instanceCount);
        // A mesh of 36 indices drawn 10 times counts 12 * 10 = 120 triangles.
        stats_.triangles += gpu->indexCount / 3 * static_cast<int>(batch.instanceCount);
    }
    glBindVertexArray(0);
}

// Draws geometry that is already in world space, in one upload with a draw per range. It blends
// over the opaque and transparent meshes, so it comes last in the pass.
void GlesRenderBackend::DrawDynamic(const CameraPass& pass) {
    if (pass.dynamicDraws.empty()) {
        return;
    }
    glBindVertexArray(dynamicArray_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.dynamicVertices.size() * sizeof(WorldVertex)),
                 pass.dynamicVertices.data(), GL_STREAM_DRAW);
    // Goes to dynamicIndices_, whose binding came with the vertex array above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(pass.dynamicIndices.size() * sizeof(std::uint32_t)),
                 pass.dynamicIndices.data(), GL_STREAM_DRAW);
    // These vertices have no normals, so lit materials see a constant up vector.
    glDisableVertexAttribArray(1);
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    IdentityInstanceColumns();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const DynamicDraw& draw : pass.dynamicDraws) {
        SetMaterial(*draw.material, draw.texture);
        // Overrides what SetMaterial just set: even an opaque material has to keep its alpha here,
        // since this geometry is blended.
        surface_->Set("u_opaque", 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       Offset(draw.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(draw.indexCount / 3);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Opaque meshes come first, then the sky in the pixels they left open, then blended meshes and
// dynamic geometry on top. Does nothing before the first BeginFrame.
void GlesRenderBackend::DrawCamera(const CameraPass& pass) {
    GlDriverScope driver;
    if (!hasFrame_) {
        return;
    }
    ++stats_.cameras;
    Rect viewport = pass.viewport;
    if (pass.target != nullptr) {
        const GlResourceCache::GpuTarget* target = cache_.Target(*pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    }
    GLint x = ViewportCoordinate(viewport.x);
    GLint y = ViewportCoordinate(viewport.y);
    // At least one pixel, so a viewport that rounds to nothing still gives a valid rectangle.
    GLsizei w = std::max(1, ViewportCoordinate(viewport.width));
    GLsizei h = std::max(1, ViewportCoordinate(viewport.height));
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, so the scissor box keeps this camera's clear inside its
    // own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    bool sky = Clear(pass);

    // All batches of the pass share this one upload and find their matrices through firstInstance,
    // so it must precede the mesh draws.
    if (!pass.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.instances.size() * sizeof(Matrix4x4)),
                     pass.instances.data(), GL_STREAM_DRAW);
    }
    SetPassUniforms(pass);
    DrawMeshBatches(pass, false);
    if (sky) {
        DrawSky(pass);
        // DrawSky left its own program current, and the draws below set uniforms on the surface
        // program.
        surface_->Use();
    }
    DrawMeshBatches(pass, true);
    DrawDynamic(pass);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // A pass with its own target would otherwise leave that bound for whatever draws next.
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    glViewport(0, 0, frameWidth_, frameHeight_);
}

// Lays screen-space commands over the frame in list order, without depth. All vertices and indices
// go up once, and each command draws its own index range.
void GlesRenderBackend::Draw2D(const DrawList2D& list) {
    GlDriverScope driver;
    if (!hasFrame_ || list.commands().empty()) {
        return;
    }
    // With no camera before it, the frame still holds old contents that blending would mix in.
    ClearFrameIfNeeded();
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget_);
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    flat_.Use();
    flat_.Set("u_screenSize", Vector2(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)));
    flat_.Set("u_texture", 0);
    glBindVertexArray(flatArray_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& command : list.commands()) {
        if (command.indexCount == 0) {
            continue;
        }
        // A clip width of zero or less means no clipping, while a positive width with no height
        // hides the command.
        if (command.clip.width > 0.0f) {
            if (command.clip.height <= 0.0f) {
                continue; // clipped away entirely
            }
            glEnable(GL_SCISSOR_TEST);
            glScissor(ViewportCoordinate(command.clip.x), ViewportCoordinate(command.clip.y),
                      std::max(0, ViewportCoordinate(command.clip.width)),
                      std::max(0, ViewportCoordinate(command.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        BindTexture(command.texture);
        flat_.Set("u_coverage", command.alphaIsCoverage ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       Offset(command.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        // A quad is two triangles, so 12 indices count as 2 quads.
        stats_.quads2D += static_cast<int>(command.indexCount / 6);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlesRenderBackend::EndFrame() {
    GlDriverScope driver;
    if (!hasFrame_) {
        return;
    }
    // A frame in which nothing was drawn still comes out black.
    ClearFrameIfNeeded();
    if (frameTarget_ != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        int w = std::max(1, window_.drawableWidth());
        int h = std::max(1, window_.drawableHeight());
        // Stretches the frame to the window's current size, which may differ from the one given to
        // BeginFrame. Depth is not needed on screen, so just colour is copied.
        glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    }
    window_.SwapBuffers();
    // glGetError hands back one recorded error and clears it, so this covers GL calls since the
    // last check and not just the swap.
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Warningf("renderer: GL error 0x{:x} during the frame", static_cast<unsigned>(error));
    }
}

// Works on the offscreen buffer, which keeps its contents after EndFrame's swap. `out` is left
// untouched on failure.
bool GlesRenderBackend::ReadFrame(PixelImage& out) {
    GlDriverScope driver;
    if (!hasFrame_ || frameWidth_ <= 0 || frameHeight_ <= 0 || frameTarget_ == 0) {
        return false; // nothing drawn, or drawn straight into the window
    }
    out.width = frameWidth_;
    out.height = frameHeight_;
    // Widened before multiplying, so a large frame cannot overflow int.
    out.pixels.resize(static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, and the image keeps that order.
    glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    // The frame is opaque; what alpha blending left in the buffer means nothing on screen.
    for (Color32& p : out.pixels) {
        p.a = 255;
    }
    return true;
}

} // namespace engine
