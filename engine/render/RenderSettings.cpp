/*
 * Each static getter and setter forwards to the one RenderSettingsState that State() fetches from
 * the current engine, so every call needs a current engine and acts on that engine's settings
 * alone. Negative ambient intensity and fog density are raised to zero on the way in. The other
 * values are stored just as given.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

RenderSettingsState::RenderSettingsState()
    : defaultSkybox_(std::make_unique<Material>(ShaderKind::Skybox, "Default-Skybox")) {
    // The unique_ptr owns the default sky while skybox only refers to it, so SetSkybox can replace
    // or null the active sky and defaultSkybox() still works.
    skybox = defaultSkybox_.get();
}

RenderSettingsState& RenderSettings::State() {
    return Engine::current().Get<RenderSettingsState>();
}

Material* RenderSettings::skybox() {
    return State().skybox.get();
}
void RenderSettings::SetSkybox(Material* material) {
    State().skybox = material;
}
Color RenderSettings::ambientLight() {
    return State().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& color) {
    State().ambientLight = color;
}
float RenderSettings::ambientIntensity() {
    return State().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
    State().ambientIntensity = std::max(0.0f, intensity);
}
bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool on) {
    State().fog = on;
}
Color RenderSettings::fogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    State().fogColor = color;
}
float RenderSettings::fogDensity() {
    return State().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    // A negative density would turn exponential fog inside out: -0.01 at distance 100 gives 1 - e,
    // about -1.72.
    State().fogDensity = std::max(0.0f, density);
}
FogMode RenderSettings::fogMode() {
    return State().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    State().fogMode = mode;
}
float RenderSettings::fogStartDistance() {
    return State().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float distance) {
    State().fogStartDistance = distance;
}
float RenderSettings::fogEndDistance() {
    return State().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float distance) {
    State().fogEndDistance = distance;
}
Light* RenderSettings::sun() {
    return State().sun.get();
}
void RenderSettings::SetSun(Light* light) {
    State().sun = light;
}

} // namespace engine
