#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/HeightField.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RendererPixels : public hunt::test::EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        if (!engine().Get<Window>().Open(options)) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
    }

    // A camera 2 m up looking along +Z over a wide green ground, a red cube 8 m ahead, a sun from
    // behind the camera, and thick grey fog far out.
    void BuildScene() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 2, 0});
        camera_ = cam->AddComponent<Camera>();
        camera_->SetFarClipPlane(2000);

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, 0, 0)); // light travels forward and down
        sun->AddComponent<Light>()->SetIntensity(1.0f);

        auto* groundMaterial = Resources::Add("Ground", std::make_unique<Material>());
        groundMaterial->SetColor(Color(0.2f, 0.6f, 0.2f));
        HeightField field =
            HeightField::FromFunction(8, 8, {4000, 1, 4000}, [](float, float) { return 0.0f; });
        GameObject* ground = GameObject::Create("Terrain");
        ground->transform()->SetPosition({-2000, 0, -2000});
        ground->AddComponent<MeshFilter>()->SetMesh(field.CreateMesh());
        ground->AddComponent<MeshRenderer>(groundMaterial);

        GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
        cube->transform()->SetPosition({0, 2, 8});
        cube->transform()->SetLocalScale({2, 2, 2});
        cube->GetComponent<MeshRenderer>()->material()->SetColor(Color::red);

        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::Exponential);
        RenderSettings::SetFogDensity(0.01f);
        RenderSettings::SetFogColor(Color(0.5f, 0.5f, 0.5f));
    }

    Color32 At(const PixelImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }

    Camera* camera_ = nullptr;
};

testing::AssertionResult Near(Color32 actual, Color expected, int tolerance) {
    Color32 e(expected);
    int d = std::max({std::abs(actual.r - e.r), std::abs(actual.g - e.g), std::abs(actual.b - e.b)});
    if (d <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") is not near ("
           << int(e.r) << "," << int(e.g) << "," << int(e.b) << ")";
}

} // namespace

TEST_F(RendererPixels, DrawsSkyFogLitPrimitiveAndTwoDimensionalQuad) {
    BuildScene();
    ASSERT_EQ(Screen::width(), kWidth);
    Material* sky = RenderSettings::skybox();
    ASSERT_NE(sky, nullptr);
    sky->SetColor("_SkyColor", Color(0.1f, 0.3f, 0.9f));
    sky->SetColor("_HorizonColor", Color(0.8f, 0.8f, 0.9f));

    // The canvas quad is filled by the UI before the renderer draws; here a listener-free stand-in.
    struct Hud : Behaviour {
        void Update() override {
            Renderer::Instance().drawList2D().AddQuad(Rect(10, 10, 40, 20), Color(1, 1, 0, 1));
        }
    };
    GameObject::Create("Hud")->AddComponent<Hud>();
    Frames(2);
    ASSERT_TRUE(Renderer::Instance().drawsPixels());

    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    auto png = std::filesystem::path(dataFolder_.path()) / "scene.png";
    ASSERT_TRUE(Renderer::Instance().Screenshot(png));
    PixelImage reread;
    std::string error;
    ASSERT_TRUE(ImageCodec::DecodeFile(png, reread, error)) << error;
    EXPECT_EQ(reread.pixels, frame.pixels);

    // Top row: the sky looking 30 degrees up is mostly the sky colour, blue over red.
    Color32 top = At(frame, kWidth / 2, kHeight - 2);
    EXPECT_GT(top.b, top.r + 60) << "sky at the top";
    // Just below the horizon the ground is kilometres away: all fog.
    Color32 horizon = At(frame, 5, kHeight / 2 - 3);
    EXPECT_TRUE(Near(horizon, Color(0.5f, 0.5f, 0.5f), 12)) << "fog towards the horizon";
    // The near ground at the bottom is still green.
    Color32 near = At(frame, kWidth / 2, 2);
    EXPECT_GT(near.g, near.r + 30);
    // The cube's face towards the camera is lit red, not black.
    Color32 middle = At(frame, kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 120);
    EXPECT_LT(middle.g, 60);
    // The 2-D quad covers its rect and nothing beyond it.
    EXPECT_TRUE(Near(At(frame, 12, 12), Color(1, 1, 0), 2));
    EXPECT_TRUE(Near(At(frame, 48, 28), Color(1, 1, 0), 2));
    EXPECT_FALSE(Near(At(frame, 52, 12), Color(1, 1, 0), 40));
    EXPECT_FALSE(Near(At(frame, 12, 32), Color(1, 1, 0), 40));
}
