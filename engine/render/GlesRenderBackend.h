#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/RenderBackend.h"

#include <GLES3/gl3.h>

#include <array>
#include <string>

namespace engine {

class Window;
class Material;
class Texture2D;

// Draws frames with OpenGL ES 3.0 into the window's context. Cameras draw into an off-screen frame
// buffer the size of the drawable (so the last frame can be read back for screenshots at any time),
// which is copied to the window when the frame ends.
class GlesRenderBackend final : public RenderBackend {
public:
    // Builds the shaders and buffers in the window's current context; check ready().
    explicit GlesRenderBackend(Window& window);
    ~GlesRenderBackend() override;

    // True when the shaders compiled and the buffers exist.
    bool ready() const { return ready_; }
    // GL version and renderer of the current context.
    static std::string DriverDescription();

    std::string_view name() const override { return "gles3"; }
    bool drawsPixels() const override { return true; }
    void BeginFrame(int width, int height) override;
    void DrawCamera(const CameraPass& pass) override;
    void Draw2D(const DrawList2D& list) override;
    void EndFrame() override;
    bool ReadFrame(PixelImage& out) override;
    void SetDrawToWindow(bool direct) override { drawToWindow_ = direct; }

private:
    void ResizeFrame(int width, int height);
    // Clears what the camera asks for; true when the sky is to be drawn after its opaque meshes.
    bool Clear(const CameraPass& pass);
    // Clears the whole frame if nothing has since it began (the first full-screen camera does it instead).
    void ClearFrameIfNeeded();
    void DrawSky(const CameraPass& pass);
    void SetPassUniforms(const CameraPass& pass);
    void SetMaterial(const Material& material, const Texture2D* textureOverride);
    void DrawMeshBatches(const CameraPass& pass, bool transparent);
    void DrawDynamic(const CameraPass& pass);
    void BindTexture(const Texture2D* texture);

    Window& window_;
    GlResourceCache cache_;
    // The surface shader per number of point lights in a pass; surface_ is the one the current pass uses.
    std::array<GlProgram, PassLighting::kMaxPointLights + 1> surfaces_;
    GlProgram* surface_ = &surfaces_[0];
    GlProgram sky_;
    GlProgram flat_;
    GLuint frameBuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint emptyArray_ = 0;
    GLuint dynamicArray_ = 0;
    GLuint dynamicVertices_ = 0;
    GLuint dynamicIndices_ = 0;
    GLuint flatArray_ = 0;
    GLuint flatVertices_ = 0;
    GLuint flatIndices_ = 0;
    bool ready_ = false;
    bool hasFrame_ = false;
    bool frameNeedsClear_ = false;
    bool drawToWindow_ = false;
    GLuint frameTarget_ = 0; // this frame's framebuffer: the offscreen one, or the window's (0)
    int sweepCountdown_ = 0;
};

} // namespace engine
