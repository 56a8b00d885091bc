#pragma once

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// The kinds of light the shaders handle.
enum class LightType {
    Directional, // parallel rays along the object's forward axis (the sun)
    Point,       // from the object's position, fading out at `range`
};

template <>
struct EnumNames<LightType> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Directional", 0}, {"Point", 1}};
    }
};

// A light in the scene. The sun is RenderSettings::sun or else the brightest directional light; the
// four point lights nearest each camera light its view.
class Light : public Behaviour {
public:
    Light() = default;

    // Directional or point.
    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    // The light's colour.
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Brightness multiplier of the colour.
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // Distance at which a point light has faded to nothing.
    float range() const { return range_; }
    void SetRange(float range) { range_ = range; }

    // Joins and leaves the renderer's lists as the component is enabled and disabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
};

} // namespace engine
