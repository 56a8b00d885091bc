/*
 * Draws small scenes into a 320 by 240 window, reads the finished frame back and compares single
 * pixels with colours worked out by hand. A test sets up cameras, lights and objects, behaviours
 * queue 2-D quads while a frame runs, and Frames steps the loop; ReadLastFrame has to come after
 * that. Row 0 of the picture is the bottom one, and 2-D rectangles count from the same corner.
 * Where no window can be opened the pixel tests are skipped, and the last test runs the loop on
 * the null back end.
 */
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
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class RendererPixels : public hunt::test::EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // GTEST_SKIP in SetUp also keeps the test body from running, so the tests can count on an open
    // window. A machine without a display or a fitting context reports them as skipped, not
    // failed.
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
        // The light's direction is (0, -sin 50, cos 50), so the cube face towards the camera, with
        // normal (0, 0, -1), still gets about cos 50 = 0.64 of it. A sun straight overhead would
        // leave that face to ambient light.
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
        // Centred at the camera's height and scaled to 2, the cube has its near face at z 7, and
        // the ray through the middle of the picture meets it head on.
        cube->transform()->SetPosition({0, 2, 8});
        cube->transform()->SetLocalScale({2, 2, 2});
        cube->GetComponent<MeshRenderer>()->material()->SetColor(Color::red);

        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::Exponential);
        RenderSettings::SetFogDensity(0.01f);
        RenderSettings::SetFogColor(Color(0.5f, 0.5f, 0.5f));
    }

    // Pixels lie row by row from the bottom: in an image 320 wide, (10, 2) is index 650. Nothing
    // checks the range, so callers keep x and y inside the image.
    Color32 At(const PixelImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }

    Camera* camera_ = nullptr;
};

// Compares by the channel that is furthest off and leaves alpha out: (253, 255, 1) against yellow
// differs by 2, 0 and 1, so it passes with a tolerance of 2. The casts to int in the message make
// the channels print as numbers instead of characters.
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
    // The horizon colour alone has blue about 26 above red, the sky colour about 204, so a gap
    // over 60 shows that the sky colour reaches the top.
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
    // The quad spans x 10 to 50 and y 10 to 30, so the two points above lie just inside opposite
    // corners, and these two lie 2 pixels past the right and top edges. The wider tolerance also
    // catches an edge that bleeds outwards slightly dimmed.
    EXPECT_FALSE(Near(At(frame, 52, 12), Color(1, 1, 0), 40));
    EXPECT_FALSE(Near(At(frame, 12, 32), Color(1, 1, 0), 40));
}

TEST_F(RendererPixels, CamerasDrawByDepthIntoTheirViewportsWithTheirClearFlags) {
    GameObject* back = GameObject::Create("Back");
    auto* first = back->AddComponent<Camera>();
    first->SetClearFlags(CameraClearFlags::SolidColor);
    first->SetBackgroundColor(Color::blue);
    first->SetDepth(0);
    GameObject* front = GameObject::Create("Front");
    auto* second = front->AddComponent<Camera>();
    second->SetClearFlags(CameraClearFlags::SolidColor);
    second->SetBackgroundColor(Color::green);
    second->SetRect(Rect(0.5f, 0, 0.5f, 1));
    second->SetDepth(5);
    // The deepest draws last and clears only depth over the left half, so the blue stays there.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->transform()->SetPosition({0, 0, -5});
    auto* third = overlay->AddComponent<Camera>();
    third->SetClearFlags(CameraClearFlags::Depth);
    third->SetRect(Rect(0, 0, 0.5f, 1));
    third->SetDepth(10);
    third->SetCullingMask(1 << 3);
    // Back and Front look out from the origin, inside both cubes, whose walls fill their view. The
    // plain blue and green expected below hold as long as faces are not drawn from behind.
    GameObject* hidden = CreatePrimitive(PrimitiveType::Cube);
    hidden->GetComponent<MeshRenderer>()->material()->SetColor(Color::red);
    GameObject* shown = CreatePrimitive(PrimitiveType::Cube);
    shown->SetLayer(3);
    shown->transform()->SetPosition({-0.2f, 0, 0});
    // Unlit, because the test adds no light and the pixel has to come out as plain white. The
    // middle of the overlay's view is x 0, which still hits this cube, as it spans -0.7 to 0.3.
    shown->GetComponent<MeshRenderer>()->material()->SetShader(ShaderKind::Unlit);
    shown->GetComponent<MeshRenderer>()->material()->SetColor(Color::white);
    Frames(1);

    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    EXPECT_TRUE(Near(At(frame, 10, 10), Color::blue, 2));
    EXPECT_TRUE(Near(At(frame, kWidth - 10, 10), Color::green, 2)) << "the deeper camera draws over";
    // The overlay camera sees only layer 3: the white cube, never the red one.
    EXPECT_TRUE(Near(At(frame, kWidth / 4, kHeight / 2), Color::white, 2));
    EXPECT_EQ(Renderer::Instance().stats().cameras, 3);
}

TEST_F(RendererPixels, PointLightsAddUpToTheFourNearest) {
    // A white cube in the dark (no sun, no ambient) lit only by dim point lights just in front of it:
    // each light up to four brightens its face, a fifth one farther out changes nothing.
    RenderSettings::SetAmbientLight(Color::black);
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::black);
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->SetPosition({0, 0, 6});
    cube->transform()->SetLocalScale({4, 4, 1});
    std::vector<int> red;
    // The frame is drawn before the next lamp is added, so red[i] holds the brightness with i
    // lamps. The lamp added in the last pass is not drawn by this test.
    for (int lights = 0; lights <= 5; ++lights) {
        Frames(1);
        PixelImage frame;
        ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
        red.push_back(At(frame, kWidth / 2, kHeight / 2).r);
        GameObject* go = GameObject::Create("Lamp");
        // The camera is at the origin and the cube's near face at z 5.5. The fifth lamp is farther
        // from the camera than the others, 4.4 against 4, yet closer to the face, so the unchanged
        // brightness depends on nearness being measured from the camera.
        go->transform()->SetPosition({0, 0, lights < 4 ? 4.0f : 4.4f});
        Light* lamp = go->AddComponent<Light>();
        lamp->SetType(LightType::Point);
        lamp->SetRange(10);
        // Dim enough that four lamps stay below full red. At 255 the fourth step could not show,
        // and the comparison with five would pass for the wrong reason.
        lamp->SetIntensity(0.3f);
    }
    EXPECT_LT(red[0], 3) << "no light at all";
    for (int lights = 1; lights <= 4; ++lights) {
        EXPECT_GT(red[lights], red[lights - 1] + 10) << lights << " lights";
    }
    EXPECT_EQ(red[5], red[4]) << "only the four nearest lights count";
}

TEST_F(RendererPixels, AFullyFadedQuadLeavesThePixelsUnderIt) {
    struct Overlay : Behaviour {
        float alpha = 0.0f;
        void Update() override {
            DrawList2D& list = Renderer::Instance().drawList2D();
            // The test adds no camera, so this opaque quad gives the frame its known colour. 0.2,
            // 0.4 and 0.6 are exactly 51, 102 and 153 in bytes, which allows a tolerance of 0
            // below.
            list.AddQuad(Rect(0, 0, kWidth, kHeight), Color(0.2f, 0.4f, 0.6f, 1));
            list.AddQuad(Rect(0, 0, kWidth, kHeight), Color(1, 1, 1, alpha));
        }
    };
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    // An alpha of 0.001 moves red by 0.8 * 0.001 * 255, about 0.2 of a byte step, so it too must
    // round back to the colour underneath.
    for (float alpha : {0.0f, 0.001f}) {
        overlay->alpha = alpha;
        Frames(1);
        PixelImage frame;
        ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
        EXPECT_TRUE(Near(At(frame, 5, 5), Color(0.2f, 0.4f, 0.6f), 0)) << alpha;
    }
    overlay->alpha = 0.5f;
    Frames(1);
    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    EXPECT_TRUE(Near(At(frame, 5, 5), Color(0.6f, 0.7f, 0.8f), 2)) << "a half-faded one blends";
}

TEST_F(RendererPixels, ColorFilterTintsEverythingTheCameraDraws) {
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.8f, 0.8f, 0.8f));
    camera->SetColorFilter(Color(1, 0.5f, 0));
    Frames(1);
    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    // The filter multiplies channel by channel: 0.8 * 1, 0.8 * 0.5 and 0.8 * 0. The test adds
    // nothing to draw, so this shows that the background is tinted too.
    EXPECT_TRUE(Near(At(frame, 5, 5), Color(0.8f, 0.4f, 0), 2));
}

TEST_F(RendererPixels, ACameraDrawsIntoItsTargetTextureThatTwoDimensionalQuadsCanShow) {
    // The camera and the quad get just the address of this local texture, so it has to outlive the
    // last frame that runs.
    Texture2D target(64, 64);
    auto* offscreen = GameObject::Create("Scope")->AddComponent<Camera>();
    offscreen->SetClearFlags(CameraClearFlags::SolidColor);
    offscreen->SetBackgroundColor(Color::magenta);
    offscreen->SetTargetTexture(&target);
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    main->SetClearFlags(CameraClearFlags::SolidColor);
    main->SetBackgroundColor(Color::black);
    main->SetDepth(1);
    struct Show : Behaviour {
        Texture2D* texture = nullptr;
        void Update() override {
            Renderer::Instance().drawList2D().AddQuad(Rect(100, 100, 50, 50), Color::white, texture);
        }
    };
    GameObject::Create("Show")->AddComponent<Show>()->texture = &target;
    Frames(2);
    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    EXPECT_TRUE(Near(At(frame, 125, 125), Color::magenta, 2));
    // (50, 50) is outside the quad but inside a 64 by 64 area at the corner, so it would turn
    // magenta if the first camera drew its small picture to the screen.
    EXPECT_TRUE(Near(At(frame, 50, 50), Color::black, 2)) << "the target camera leaves the screen alone";
}

TEST_F(RendererPixels, TwoDimensionalClipAndCoverage) {
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::black);
    // Text atlases keep coverage in red: a half-covered glyph blends half its colour.
    Texture2D coverage(1, 1, Color(0.5f, 0, 0, 1));
    struct Gui : Behaviour {
        Texture2D* glyphs = nullptr;
        void OnGUI() override {
            DrawList2D& list = Renderer::Instance().guiDrawList2D();
            list.AddQuad(Rect(0, 0, 100, 100), Color::white, nullptr, Rect(0, 0, 1, 1), Rect(0, 0, 50, 100));
            // An empty clip rectangle means no clipping, as this quad is expected to show. The
            // closing true reads the texture's red as coverage, giving green at half strength over
            // black. Multiplied as an ordinary colour, green times (0.5, 0, 0) would give black.
            list.AddQuad(Rect(200, 0, 50, 50), Color::green, glyphs, Rect(0, 0, 1, 1), Rect(0, 0, 0, 0),
                         true);
        }
    };
    GameObject::Create("Gui")->AddComponent<Gui>()->glyphs = &coverage;
    Frames(1);
    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    EXPECT_TRUE(Near(At(frame, 25, 50), Color::white, 2));
    EXPECT_TRUE(Near(At(frame, 75, 50), Color::black, 2)) << "outside the clip rect";
    EXPECT_TRUE(Near(At(frame, 225, 25), Color(0, 0.5f, 0), 3));
}

TEST_F(RendererPixels, ParticlesAndLinesAreDrawnFacingTheCamera) {
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::black);
    camera->transform()->SetPosition({0, 0, -10});
    GameObject* sparks = GameObject::Create("Sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetStartSpeed(0);
    ps->SetShapeRadius(0);
    ps->SetStartSize(2);
    ps->SetStartColor(Color::yellow);
    ps->Emit(1);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-5, -3, 0}, {5, -3, 0}});
    line->SetWidth(1);
    line->SetStartColor(Color::cyan);
    line->SetEndColor(Color::cyan);
    Frames(1);
    PixelImage frame;
    ASSERT_TRUE(Renderer::Instance().ReadLastFrame(frame));
    Color32 centre = At(frame, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200) << "the soft particle is brightest at its centre";
    EXPECT_GT(centre.g, 200);
    // The line 3 below the centre at distance 10: about 3 / (10 * tan 30) of half the height down.
    int lineY =
        kHeight / 2 - static_cast<int>(3.0f / (10.0f * std::tan(30.0f * Mathf::Deg2Rad)) * kHeight / 2);
    // 3 / 5.77 of 120 rows is 62, so lineY is 58, below the middle because row 0 is at the bottom.
    // The line is 1 wide, about 20 pixels at this distance, so rounding cannot miss it.
    EXPECT_TRUE(Near(At(frame, kWidth / 2, lineY), Color::cyan, 3));
}

using RendererHeadless = hunt::test::EngineFixture;

TEST_F(RendererHeadless, TheNullBackEndRunsTheSameLoopWithoutPixels) {
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    CreatePrimitive(PrimitiveType::Cube)->transform()->SetPosition({0, 0, 5});
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ps->SetEmissionRate(30);
    struct Hud : Behaviour {
        int seen = -1;
        void Update() override {
            // Read before the quad is added, so anything left by the frame before would show. A
            // value still at -1 would tell that Update never ran.
            seen = static_cast<int>(Renderer::Instance().drawList2D().commands().size());
            Renderer::Instance().drawList2D().AddQuad(Rect(0, 0, 10, 10), Color::white);
        }
    };
    auto* hud = GameObject::Create("Hud")->AddComponent<Hud>();
    Frames(30);
    Renderer& renderer = Renderer::Instance();
    EXPECT_EQ(renderer.backendName(), "null");
    EXPECT_FALSE(renderer.drawsPixels());
    EXPECT_EQ(hud->seen, 0) << "the 2-D lists start empty every frame";
    EXPECT_GT(ps->particleCount(), 10) << "particles simulate headless";
    EXPECT_FLOAT_EQ(camera->WorldToViewportPoint({0, 0, 5}).x, 0.5f);
    // With no pixels to save, the call has to fail, warn once and leave no file.
    EXPECT_FALSE(renderer.Screenshot(std::filesystem::path(dataFolder_.path()) / "none.png"));
    EXPECT_EQ(log_.Count(LogLevel::Warning, "no frame was drawn"), 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataFolder_.path()) / "none.png"));
}
