#include "content/Content.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "framework/SO_MapSettings.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;

namespace {

// A colour's hue and saturation without its brightness, so lit and shaded surfaces compare alike.
struct Chroma {
    float r, g, b;
    explicit Chroma(const Color& c) {
        float sum = c.r + c.g + c.b + 1e-4f;
        r = c.r / sum;
        g = c.g / sum;
        b = c.b / sum;
    }
    float DistanceTo(const Chroma& o) const {
        return (r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b);
    }
};

struct ViewCase {
    const char* map;
    // Which way the camera in the clearing looks.
    float yaw;
};

// Each day map seen from a camera standing in the clearing, drawn by the GL back end offscreen.
// The pictures stay in the temporary folder for a look.
class EnvironmentPixels : public hunt::test::EngineFixture {
protected:
    // How far above the horizon the camera looks, and its vertical field of view, in degrees.
    static constexpr float kPitch = 10.0f;
    static constexpr float kFov = 60.0f;

    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        if (!engine().Get<Window>().Open(WindowOptions{})) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
        }
        hunt::content::RegisterAll();
    }

    // Sets the map's sky, ambient light and fog as the map set-up does, builds its environment and
    // takes a picture from the clearing at eye height.
    GameObject* Shoot(const ViewCase& view, const std::filesystem::path& png) {
        auto* map = Resources::Load<KorvelScripts::SO_MapSettings>(view.map);
        EXPECT_NE(map, nullptr);
        RenderSettings::SetSkybox(map->Skybox.get());
        RenderSettings::SetAmbientSkyColor(map->AmbientColor);
        RenderSettings::SetFogColor(map->FogColor);
        RenderSettings::SetFog(true);
        RenderSettings::SetFogMode(FogMode::ExponentialSquared);
        RenderSettings::SetFogDensity(0.004f);
        GameObject* env = Object::Instantiate(map->Environment);
        auto* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0.0f, 1.7f, 0.0f});
        // A little upwards, so that the sky fills the top of the picture.
        eye->transform()->SetRotation(Quaternion::Euler(-kPitch, view.yaw, 0.0f));
        auto* camera = eye->AddComponent<Camera>();
        camera->SetFarClipPlane(600.0f);
        camera->SetFieldOfView(kFov);
        Frames(3);
        EXPECT_TRUE(Renderer::Instance().Screenshot(png));
        std::string error;
        EXPECT_TRUE(ImageCodec::DecodeFile(png, frame_, error)) << error;
        return env;
    }
    // The sky's own colour seen `elevation` degrees above the horizon: from the horizon colour to the
    // sky colour as the sky shader blends them.
    static Color SkyAt(const Material& sky, float elevation) {
        float exponent = sky.GetFloat("_Exponent");
        float t = std::pow(std::sin(elevation * Mathf::Deg2Rad), exponent > 0.0f ? exponent : 1.0f);
        Color horizon = sky.GetColor("_HorizonColor");
        Color top = sky.GetColor("_SkyColor");
        return Color(horizon.r + (top.r - horizon.r) * t, horizon.g + (top.g - horizon.g) * t,
                     horizon.b + (top.b - horizon.b) * t);
    }
    // The share of pixels in rows y0..y1 showing the sky as it is drawn at their height in the view.
    float ShareOfSky(int y0, int y1, const Material& sky) const {
        int count = 0;
        int total = 0;
        for (int y = y0; y < y1; ++y) {
            // Rows count from the bottom; the camera looks kPitch above the horizon.
            float offset = (static_cast<float>(y) / static_cast<float>(frame_.height) - 0.5f) * 2.0f;
            float elevation =
                kPitch + Mathf::Atan(offset * Mathf::Tan(kFov * 0.5f * Mathf::Deg2Rad)) * Mathf::Rad2Deg;
            Color want = SkyAt(sky, elevation);
            for (int x = 0; x < frame_.width; x += 4) {
                Color32 p = frame_.pixels[static_cast<std::size_t>(y * frame_.width + x)];
                bool near = std::abs(p.r - want.r * 255.0f) < 40.0f &&
                            std::abs(p.g - want.g * 255.0f) < 40.0f &&
                            std::abs(p.b - want.b * 255.0f) < 40.0f;
                count += near ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0.0f;
    }
    // The share of pixels in rows y0..y1 whose chroma is nearer `near` than `far`.
    float ShareNearer(int y0, int y1, const Chroma& near, const Chroma& far) const {
        int count = 0;
        int total = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < frame_.width; x += 4) {
                Color32 p = frame_.pixels[static_cast<std::size_t>(y * frame_.width + x)];
                Chroma c(Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f));
                count += c.DistanceTo(near) < c.DistanceTo(far) ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0.0f;
    }
    // The ground's colour in the clearing: its texture's mean times the tint of the middle vertex.
    static Color GroundColor(GameObject* env) {
        GameObject* terrain = env->transform()->Find("Terrain")->gameObject();
        Texture2D* texture = terrain->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture();
        float r = 0, g = 0, b = 0;
        for (const Color32& p : texture->GetPixels32()) {
            r += p.r;
            g += p.g;
            b += p.b;
        }
        float n = 255.0f * static_cast<float>(texture->GetPixels32().size());
        const Mesh* mesh = terrain->GetComponent<MeshFilter>()->sharedMesh();
        Color tint = mesh->colors().at(mesh->colors().size() / 2);
        return Color(r / n * tint.r, g / n * tint.g, b / n * tint.b);
    }

    PixelImage frame_;
};

} // namespace

TEST_F(EnvironmentPixels, SkyAboveGroundFromTheClearing) {
    const ViewCase views[] = {
        {"Map_Forest_Day", 90.0f}, {"Map_Savanna_Day", -90.0f}, {"Map_Mountain_Day", 20.0f}};
    auto folder = std::filesystem::temp_directory_path() / "hunt-environment-shots";
    std::filesystem::create_directories(folder);
    for (const ViewCase& view : views) {
        SCOPED_TRACE(view.map);
        GameObject* env = Shoot(view, folder / (std::string(view.map) + ".png"));
        ASSERT_EQ(frame_.width, 1280);
        ASSERT_EQ(frame_.height, 720);
        const Material& skybox = *RenderSettings::skybox();
        const int band = frame_.height / 12;
        // Rows count from the bottom.
        EXPECT_GT(ShareOfSky(frame_.height - band, frame_.height, skybox), 0.9f) << "sky at the top";
        EXPECT_LT(ShareOfSky(0, band, skybox), 0.05f) << "no sky at the bottom";
        Chroma ground(GroundColor(env));
        Chroma sky(skybox.GetColor("_SkyColor"));
        EXPECT_GT(ShareNearer(0, band, ground, sky), 0.9f) << "ground at the bottom";
        Object::DestroyImmediate(env);
        Object::DestroyImmediate(GameObject::Find("Main Camera"));
    }
}
