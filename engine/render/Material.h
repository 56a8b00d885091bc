#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Which of the engine's shaders draws a material.
enum class ShaderKind {
    Lit,    // sun, point lights, ambient, fog, texture, vertex colours, emission
    Unlit,  // colour x texture x vertex colour, fogged
    Skybox, // sky gradient ("_SkyColor" top, "_HorizonColor", "_GroundColor", "_Exponent")
};

template <>
struct EnumNames<ShaderKind> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Lit", 0}, {"Standard", 0}, {"Unlit", 1}, {"Skybox", 2}};
    }
};

// How a surface looks: a shader and its named properties ("_Color", "_MainTex", "_EmissionColor",
// "_SkyColor"...). Renderers share a material unless they ask for their own copy (see MeshRenderer).
// Data file form (every field optional):
//   {"class": "Material", "shader": "Lit", "color": "#8A6E4B", "mainTexture": "Bark",
//    "mainTextureScale": [4, 4], "mainTextureOffset": [0, 0], "emission": "#000000",
//    "renderQueue": 2000, "transparent": false,
//    "colors": {"_SkyColor": "#3A6FB0"}, "floats": {"_Exponent": 1.5}, "textures": {"_DetailTex": "Noise"}}
class Material : public DataAsset {
public:
    // Opaque below this queue, transparent (blended, drawn back to front) from it on.
    static constexpr int kTransparentQueue = 2501;
    // The default queues of opaque and transparent materials.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentDefaultQueue = 3000;

    // A white lit material.
    Material();
    // A material of a shader kind, with a name.
    explicit Material(ShaderKind shader, std::string name = {});

    // The shader that draws it.
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    // The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    // The main texture ("_MainTex"); null draws plain colour.
    Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture2D* texture) { SetTexture("_MainTex", texture); }
    // Offset and scale of the main texture's coordinates.
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }
    // Light the surface gives off by itself ("_EmissionColor"), added after lighting.
    Color emission() const { return GetColor("_EmissionColor"); }
    void SetEmission(const Color& color) { SetColor("_EmissionColor", color); }

    // Draw order group; from kTransparentQueue on the material is blended and sorted back to front.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    // True when the material is drawn blended.
    bool transparent() const { return renderQueue_ >= kTransparentQueue; }
    // Switches between the default opaque and transparent queues.
    void SetTransparent(bool on) { renderQueue_ = on ? kTransparentDefaultQueue : kGeometryQueue; }

    // Named properties. Unknown names read as their defaults: white for "_Color", black for other
    // colours, 0 for floats, null for textures, offset (0,0) and scale (1,1).
    void SetColor(std::string_view name, const Color& color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, Texture2D* texture);
    Texture2D* GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;
    // True when the shader uses the property or it was set.
    bool HasProperty(std::string_view name) const;

    // A separate copy with the same shader and properties, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    // Copies shader, queue and properties from another material.
    void CopyPropertiesFromMaterial(const Material& other);

    // Reads the data file form (see the class comment).
    void Read(AssetReader& in) override;

private:
    struct TextureSlot {
        Ref<Texture2D> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    ShaderKind shader_ = ShaderKind::Lit;
    int renderQueue_ = kGeometryQueue;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

} // namespace engine
