#pragma once

#include "engine/core/Subsystem.h"
#include "engine/render/CameraPass.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Light;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class Texture2D;
struct PixelImage;

// The rendering service. Each frame it simulates the particle systems (after LateUpdate), then in
// OnRender draws every enabled camera by depth and the canvases' 2-D list over them, and in
// OnPostRender (after OnGUI) the immediate-mode GUI's 2-D list, then shows the frame.
//
// Its back end is OpenGL ES 3 when a Window with a GL context exists (the renderer opens one itself
// when the engine is not headless), otherwise the null back end, which draws nothing; everything else
// (cameras, particles, the 2-D lists) works the same with either.
class Renderer : public Subsystem {
public:
    Renderer();
    ~Renderer() override;

    // After every other service at each moment, so that 2-D lists filled in their OnRender are drawn.
    int order() const override { return 1000; }
    // Empties the 2-D lists.
    void OnFrameBegin() override;
    // Advances the particle systems by the frame's game time.
    void OnAfterLateUpdate() override;
    // Draws the cameras by depth, then the canvases' 2-D list.
    void OnRender() override;
    // Draws the immediate-mode GUI's 2-D list and shows the frame.
    void OnPostRender() override;

    // The current engine's renderer (made on first use).
    static Renderer& Instance();
    // The current engine's renderer if one was made, else null (for components going away).
    static Renderer* Existing();
    // The white lit material drawn where a renderer has none.
    static Material* DefaultMaterial();
    // Lets data files say "class": "Material" or "Texture2D" (done by the renderer when it starts too).
    static void RegisterAssetTypes();

    // 2-D geometry of the canvases: filled each frame before this service's OnRender (the UI service
    // does it in its own OnRender), drawn over all cameras. Emptied when a frame begins.
    DrawList2D& drawList2D() { return canvasList_; }
    // 2-D geometry of the immediate-mode GUI: filled during OnGUI, drawn last. Emptied when a frame begins.
    DrawList2D& guiDrawList2D() { return guiList_; }

    // Writes the last drawn frame as a PNG; false (logged) when there is no frame (headless) or the
    // file cannot be written.
    bool Screenshot(const std::filesystem::path& path);
    // The last drawn frame's pixels (bottom row first); false when there are none.
    bool ReadLastFrame(PixelImage& out);
    // Draws frames the window's size straight into it (no copy); the last frame cannot be read back then.
    void SetDrawToWindow(bool direct);
    // True when frames become pixels (the GL back end is in use).
    bool drawsPixels() const;
    // The back end's name ("gles3" or "null").
    std::string_view backendName() const;
    // What the last frame cost.
    RenderStats stats() const;
    // The pass built for the last camera drawn (for tests and tools).
    const CameraPass& lastPass() const { return pass_; }

    // Registration by the components (in their OnEnable / OnDisable).
    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(Light* light);
    void Unregister(Light* light);
    void Register(MeshRenderer* renderer);
    void Unregister(MeshRenderer* renderer);
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    void Register(LineRenderer* line);
    void Unregister(LineRenderer* line);

    // Enabled cameras on active objects, in creation order.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Enabled lights, mesh renderers, particle systems and lines.
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_; }

    // The soft round texture and blended material particles use when they have none.
    Material* defaultParticleMaterial();
    // The unlit material lines use when they have none.
    Material* defaultLineMaterial();

private:
    void ChooseBackend();

    std::unique_ptr<RenderBackend> backend_;
    bool gpu_ = false;
    bool frameOpen_ = false;
    bool drawToWindow_ = false;
    DrawList2D canvasList_;
    DrawList2D guiList_;
    CameraPass pass_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<LineRenderer*> lineRenderers_;
    std::unique_ptr<Material> defaultMaterial_;
    std::unique_ptr<Material> particleMaterial_;
    std::unique_ptr<Material> lineMaterial_;
    std::unique_ptr<Texture2D> particleTexture_;
};

} // namespace engine
