/*
 * Components register themselves in per-type lists, and the engine's frame callbacks walk those
 * lists to simulate particles and draw. A frame opens in OnRender, which picks a back end if
 * needed, builds and draws one pass per camera and then the canvas list. OnPostRender adds the GUI
 * list and closes the frame. The back end is chosen at render time, so readback, stats and names
 * must cope with there being none yet.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPassBuilder.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keeps a list in creation order so that draw and lookup orders never depend on enable order.
template <class T>
void InsertOrdered(std::vector<T*>& list, T* item) {
    // Registering an item twice leaves a single entry, so it is not drawn or simulated twice.
    if (std::find(list.begin(), list.end(), item) != list.end()) {
        return;
    }
    // The binary search relies on the list already being sorted, which holds because items enter
    // only through here and removal keeps the order. With indices 2, 5, 9 a new 7 lands before 9.
    auto at = std::upper_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->creationIndex() < b->creationIndex();
    });
    list.insert(at, item);
}

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

// A white disc fading to transparent at its rim: the default particle look.
std::unique_ptr<Texture2D> SoftParticleTexture() {
    const int size = 32;
    auto texture = std::make_unique<Texture2D>(size, size, Color::clear);
    texture->SetName("Default-Particle");
    texture->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre and maps it to -1..1, so the disc is symmetric: x = 0
            // gives -0.96875 and x = 31 gives 0.96875.
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            // Falls from 1 at the centre to 0 at radius 1. The corners lie about 1.37 away and
            // would go negative without the clamp.
            float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Smooths the linear fade so it flattens at both ends: 0.25 becomes about 0.16, while
            // 0.5 stays 0.5.
            texture->SetPixel(x, y, Color(1, 1, 1, fade * fade * (3.0f - 2.0f * fade)));
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

Renderer::Renderer() : defaultMaterial_(std::make_unique<Material>(ShaderKind::Lit, "Default-Material")) {
    RegisterAssetTypes();
}

void Renderer::RegisterAssetTypes() {
    Resources::RegisterType<Material>("Material");
    Resources::RegisterType<Texture2D>("Texture2D");
}

Renderer::~Renderer() = default;

Renderer& Renderer::Instance() {
    return Engine::current().Get<Renderer>();
}

Renderer* Renderer::Existing() {
    Engine* engine = Engine::currentOrNull();
    // Looks up without creating, so a component being torn down cannot bring a renderer into
    // being.
    return engine != nullptr ? engine->Find<Renderer>() : nullptr;
}

Material* Renderer::DefaultMaterial() {
    return Instance().defaultMaterial_.get();
}

Material* Renderer::defaultParticleMaterial() {
    // Built on the first call and then reused. The renderer owns both the texture and the
    // material, so the returned pointer is good only while the renderer lives.
    if (!particleMaterial_) {
        particleTexture_ = SoftParticleTexture();
        particleMaterial_ = std::make_unique<Material>(ShaderKind::Unlit, "Default-ParticleMaterial");
        particleMaterial_->SetMainTexture(particleTexture_.get());
        particleMaterial_->SetTransparent(true);
    }
    return particleMaterial_.get();
}

Material* Renderer::defaultLineMaterial() {
    if (!lineMaterial_) {
        lineMaterial_ = std::make_unique<Material>(ShaderKind::Unlit, "Default-Line");
        lineMaterial_->SetTransparent(true);
    }
    return lineMaterial_.get();
}

void Renderer::SetDrawToWindow(bool direct) {
    // Kept even when no back end exists yet, because ChooseBackend hands the stored value to the
    // OpenGL one it creates.
    drawToWindow_ = direct;
    if (backend_) {
        backend_->SetDrawToWindow(direct);
    }
}

void Renderer::ChooseBackend() {
    Engine& engine = Engine::current();
    Window* window = engine.Find<Window>();
    // A headless engine never gets a window made here, but one that already exists with a context
    // is still used below.
    if (window == nullptr && !engine.config().headless) {
        window = &engine.Get<Window>();
    }
    // A window that has already failed to open is not tried again.
    if (window != nullptr && !window->isOpen() && !engine.config().headless && !window->openFailed()) {
        window->Open(WindowOptions{});
    }
    if (window != nullptr && window->hasContext()) {
        auto gl = std::make_unique<GlesRenderBackend>(*window);
        if (gl->ready()) {
            backend_ = std::move(gl);
            backend_->SetDrawToWindow(drawToWindow_);
            gpu_ = true;
            Log::Infof("renderer: OpenGL ES back end ({})", GlesRenderBackend::DriverDescription());
            return;
        }
        Log::Warning("renderer: the OpenGL ES back end could not start; drawing nothing");
    }
    // Reached without a context or when OpenGL ES did not start. From here on backend_ is never
    // null, which OnRender depends on.
    if (!backend_) {
        backend_ = std::make_unique<NullRenderBackend>();
        gpu_ = false;
    }
}

void Renderer::OnFrameBegin() {
    canvasList_.Clear();
    guiList_.Clear();
}

void Renderer::OnAfterLateUpdate() {
    float dt = Time::deltaTime();
    // A system may stop or destroy others from nowhere here, but copying keeps the walk safe anyway.
    std::vector<ParticleSystem*> systems = particleSystems_;
    for (ParticleSystem* system : systems) {
        system->Simulate(dt);
    }
}

void Renderer::OnRender() {
    // A window opened after the renderer started (by the app or a test) switches it to the GPU.
    if (!backend_ || (!gpu_ && Engine::current().Find<Window>() != nullptr &&
                      Engine::current().Find<Window>()->hasContext())) {
        // The old back end must go first, since ChooseBackend installs the null one only when
        // backend_ is empty.
        backend_.reset();
        ChooseBackend();
    }
    // Set before the headless return below, so OnPostRender still ends the frame that BeginFrame
    // starts.
    frameOpen_ = true;
    backend_->BeginFrame(Screen::width(), Screen::height());
    if (!backend_->drawsPixels()) {
        return; // headless: cameras, particles and 2-D lists still work, nothing is drawn
    }
    // Sorting a copy leaves cameras_ in creation order. The stable sort then lets that order
    // settle equal depths: A, B, C with depths 0, -1, 0 draw as B, A, C.
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* camera : order) {
        // The same pass_ is reused for each camera, so it has to be drawn before the next Build.
        CameraPassBuilder::Build(*camera, *this, pass_);
        backend_->DrawCamera(pass_);
    }
    backend_->Draw2D(canvasList_);
}

void Renderer::OnPostRender() {
    // Keeps EndFrame paired with BeginFrame: without an OnRender since the last call, nothing
    // happens.
    if (!frameOpen_ || !backend_) {
        return;
    }
    if (backend_->drawsPixels()) {
        backend_->Draw2D(guiList_);
    }
    backend_->EndFrame();
    frameOpen_ = false;
}

bool Renderer::ReadLastFrame(PixelImage& out) {
    return backend_ && backend_->ReadFrame(out);
}

bool Renderer::Screenshot(const std::filesystem::path& path) {
    PixelImage image;
    if (!ReadLastFrame(image)) {
        Log::Warningf("screenshot {}: no frame was drawn ({} back end)", path.string(), backendName());
        return false;
    }
    std::string error;
    if (!ImageCodec::WritePng(path, image, error)) {
        Log::Warningf("screenshot: {}", error);
        return false;
    }
    Log::Infof("screenshot written to {}", path.string());
    return true;
}

bool Renderer::drawsPixels() const {
    return backend_ && backend_->drawsPixels();
}

std::string_view Renderer::backendName() const {
    return backend_ ? backend_->name() : std::string_view("none");
}

RenderStats Renderer::stats() const {
    return backend_ ? backend_->stats() : RenderStats{};
}

void Renderer::Register(Camera* camera) {
    // The lists hold plain pointers and own nothing, so a component must unregister before it is
    // destroyed or the next frame would follow a dangling pointer.
    InsertOrdered(cameras_, camera);
}
void Renderer::Unregister(Camera* camera) {
    Remove(cameras_, camera);
}
void Renderer::Register(Light* light) {
    InsertOrdered(lights_, light);
}
void Renderer::Unregister(Light* light) {
    Remove(lights_, light);
}
void Renderer::Register(MeshRenderer* renderer) {
    InsertOrdered(meshRenderers_, renderer);
}
void Renderer::Unregister(MeshRenderer* renderer) {
    Remove(meshRenderers_, renderer);
}
void Renderer::Register(ParticleSystem* system) {
    InsertOrdered(particleSystems_, system);
}
void Renderer::Unregister(ParticleSystem* system) {
    Remove(particleSystems_, system);
}
void Renderer::Register(LineRenderer* line) {
    InsertOrdered(lineRenderers_, line);
}
void Renderer::Unregister(LineRenderer* line) {
    Remove(lineRenderers_, line);
}

} // namespace engine
