// Frame time of the OpenGL ES back end at 1280x720 (Mesa's software rasteriser here): a scene of 500
// lit primitives, a HUD of 200 2-D quads, and both together. Without a display the SDL offscreen
// driver is used; where no GL context can be made the benchmarks report an error instead of numbers.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

using namespace engine;

// Fills the canvas list each frame with a grid of quads, as a HUD of UI elements would.
class HudQuads : public Behaviour {
public:
    explicit HudQuads(int count) : count_(count), icon_(16, 16) {
        icon_.FillChecker(Color::white, Color::gray, 4);
    }
    void Update() override {
        DrawList2D& list = Renderer::Instance().drawList2D();
        for (int i = 0; i < count_; ++i) {
            float x = static_cast<float>(i % 20) * 62.0f + 10.0f;
            float y = static_cast<float>(i / 20) * 70.0f + 10.0f;
            list.AddQuad(Rect(x, y, 56, 60), Color(1, 1, 1, 0.8f), (i % 2 == 0) ? &icon_ : nullptr);
        }
    }

private:
    int count_;
    Texture2D icon_;
};

// Materials the scene draws with, owned for the benchmark's run.
struct SceneMaterials {
    std::array<std::unique_ptr<Material>, 5> materials;
};

// An engine with an offscreen 1280x720 window, a camera, a sun, fog and sky.
struct RenderRig {
    std::unique_ptr<Engine> engine;
    SceneMaterials materials;
    bool ok = false;

    RenderRig() {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>();
        WindowOptions options;
        options.width = 1280;
        options.height = 720;
        ok = engine->Get<Window>().Open(options);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 12, -30});
        cam->transform()->SetRotation(Quaternion::Euler(20, 0, 0));
        cam->AddComponent<Camera>()->SetFarClipPlane(500);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>();
        RenderSettings::SetFog(true);
        const std::array<Color, 5> colors = {Color::red, Color::green, Color::blue, Color::yellow,
                                             Color::cyan};
        for (std::size_t i = 0; i < colors.size(); ++i) {
            materials.materials[i] = std::make_unique<Material>();
            materials.materials[i]->SetColor(colors[i]);
        }
    }

    // 500 primitives of five shapes and five shared materials on a 25 x 20 grid in view.
    void AddPrimitives() {
        const std::array<PrimitiveType, 5> shapes = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                                     PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                                     PrimitiveType::Cone};
        for (int i = 0; i < 500; ++i) {
            GameObject* go = CreatePrimitive(shapes[static_cast<std::size_t>(i % 5)]);
            go->transform()->SetPosition(
                {static_cast<float>(i % 25) * 2.0f - 24.0f, 0.5f, static_cast<float>(i / 25) * 2.5f});
            go->GetComponent<MeshRenderer>()->SetSharedMaterial(
                materials.materials[static_cast<std::size_t>((i / 5) % 5)].get());
        }
    }

    void AddHud(int quads) { GameObject::Create("Hud")->AddComponent<HudQuads>(quads); }
};

void Run(benchmark::State& state, bool primitives, bool hud) {
    RenderRig rig;
    if (!rig.ok) {
        state.SkipWithError("no OpenGL ES context can be made here");
        return;
    }
    if (primitives) {
        rig.AddPrimitives();
    }
    if (hud) {
        rig.AddHud(200);
    }
    rig.engine->RunFrames(3);
    for (auto _ : state) {
        rig.engine->Step(1.0f / 60.0f);
    }
    RenderStats stats = Renderer::Instance().stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["quads2D"] = stats.quads2D;
}

void Frame500Primitives(benchmark::State& state) {
    Run(state, true, false);
}
void FrameHud200Quads(benchmark::State& state) {
    Run(state, false, true);
}
void Frame500PrimitivesAndHud200Quads(benchmark::State& state) {
    Run(state, true, true);
}

} // namespace

BENCHMARK(Frame500Primitives)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FrameHud200Quads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Frame500PrimitivesAndHud200Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
