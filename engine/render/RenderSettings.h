#pragma once

#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

// How fog thickens with distance from the camera.
enum class FogMode {
    Linear = 1,             // from fogStartDistance (none) to fogEndDistance (full)
    Exponential = 2,        // 1 - exp(-density * distance)
    ExponentialSquared = 3, // 1 - exp(-(density * distance)^2)
};

template <>
struct EnumNames<FogMode> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}};
    }
};

// The scene's lighting environment for one engine run (RenderSettings is its static face).
class RenderSettingsState : public Subsystem {
public:
    // A default sky gradient, grey-blue ambient light, no fog.
    RenderSettingsState();

    Ref<Material> skybox;                             // sky drawn by cameras clearing to Skybox
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f}; // light every surface receives
    float ambientIntensity = 1.0f;                    // multiplier of ambientLight
    bool fog = false;                                 // whether fog is drawn
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};           // colour surfaces fade to
    float fogDensity = 0.01f;                         // thickness of exponential fog
    FogMode fogMode = FogMode::ExponentialSquared;    // how fog thickens
    float fogStartDistance = 0.0f;                    // linear fog: where it starts
    float fogEndDistance = 300.0f;                    // linear fog: where it is full
    Ref<Light> sun;                                   // the main directional light (none: the brightest)

    // The gradient sky the settings start with.
    Material* defaultSkybox() const { return defaultSkybox_.get(); }

private:
    std::unique_ptr<Material> defaultSkybox_;
};

// Game-facing calls about the lighting environment: sky, ambient light, fog and sun.
class RenderSettings {
public:
    // The sky material (ShaderKind::Skybox); null clears Skybox cameras to their background colour.
    static Material* skybox();
    static void SetSkybox(Material* material);
    // Ambient light (the same value as ambientSkyColor).
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    static Color ambientSkyColor() { return ambientLight(); }
    static void SetAmbientSkyColor(const Color& color) { SetAmbientLight(color); }
    // Multiplier of the ambient light.
    static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);
    // Fog on or off, its colour, density, mode and linear range.
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& color);
    static float fogDensity();
    static void SetFogDensity(float density);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    // The main directional light; null picks the brightest enabled directional light.
    static Light* sun();
    static void SetSun(Light* light);

    // The current engine's settings.
    static RenderSettingsState& State();
};

} // namespace engine
