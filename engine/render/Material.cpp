/*
 * Holds a material's shader kind and its named colours, floats and textures, and loads them from
 * an asset. Setters add an entry when the name is new and overwrite it otherwise, while getters
 * answer a missing name with a default and leave the maps unchanged. A texture shares one slot
 * with its offset and scale, so the three can be set in any order. Read takes the shader kind
 * first, then the named fields, and last the free-form property maps.
 */
#include "engine/render/Material.h"

#include "engine/assets/AssetReader.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Tells whether a shader kind has a property of this name, set or not. The sky has its own list;
// other kinds share the surface list, except that Unlit has no _EmissionColor.
bool ShaderUses(ShaderKind shader, std::string_view name) {
    static constexpr std::array<std::string_view, 3> surface = {"_Color", "_MainTex", "_EmissionColor"};
    static constexpr std::array<std::string_view, 4> sky = {"_SkyColor", "_HorizonColor", "_GroundColor",
                                                            "_Exponent"};
    if (shader == ShaderKind::Skybox) {
        return std::find(sky.begin(), sky.end(), name) != sky.end();
    }
    if (shader == ShaderKind::Unlit && name == "_EmissionColor") {
        return false;
    }
    return std::find(surface.begin(), surface.end(), name) != surface.end();
}

} // namespace

Material::Material() : Material(ShaderKind::Lit) {}

Material::Material(ShaderKind shader, std::string name) : shader_(shader) {
    SetName(std::move(name));
    // Only the sky stores defaults here; other kinds rely on the getters' fallbacks.
    if (shader == ShaderKind::Skybox) {
        colors_["_SkyColor"] = Color(0.24f, 0.45f, 0.78f);
        colors_["_HorizonColor"] = Color(0.72f, 0.80f, 0.88f);
        colors_["_GroundColor"] = Color(0.36f, 0.34f, 0.31f);
        floats_["_Exponent"] = 1.0f;
    }
}

void Material::SetColor(std::string_view name, const Color& color) {
    // The key string is built only for a new name; an update reuses the stored entry.
    auto it = colors_.find(name);
    if (it == colors_.end()) {
        colors_.emplace(std::string(name), color);
    } else {
        it->second = color;
    }
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    if (it != colors_.end()) {
        return it->second;
    }
    // White changes nothing when multiplied and black nothing when added, so an unset tint or
    // emission has a neutral value.
    return name == "_Color" ? Color::white : Color::black;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        floats_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetTexture(std::string_view name, Texture2D* texture) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        it = textures_.emplace(std::string(name), TextureSlot{}).first;
    }
    it->second.texture = texture;
}

Texture2D* Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second.texture.get() : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    auto it = textures_.find(name);
    // Setting the offset first creates a slot without a texture; a later SetTexture fills that
    // slot and keeps the offset. HasProperty reports the name from then on.
    if (it == textures_.end()) {
        it = textures_.emplace(std::string(name), TextureSlot{}).first;
    }
    it->second.offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second.offset : Vector2(0, 0);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        it = textures_.emplace(std::string(name), TextureSlot{}).first;
    }
    it->second.scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = textures_.find(name);
    // The fallback is 1, not 0, because a zero scale would collapse the texture to a single point.
    return it != textures_.end() ? it->second.scale : Vector2(1, 1);
}

bool Material::HasProperty(std::string_view name) const {
    // Names the shader uses count even when unset, and stored names count even when the shader has
    // no use for them. On an Unlit material _EmissionColor gives false until SetColor stores it.
    return ShaderUses(shader_, name) || colors_.contains(name) || floats_.contains(name) ||
           textures_.contains(name);
}

std::unique_ptr<Material> Material::Clone() const {
    // The copy step leaves the name alone, so the suffix given here survives.
    auto copy = std::make_unique<Material>(shader_, name() + " (Instance)");
    copy->CopyPropertiesFromMaterial(*this);
    return copy;
}

// Replaces the maps whole rather than merging them, so properties that only this material had are
// dropped.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    shader_ = other.shader_;
    renderQueue_ = other.renderQueue_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
}

void Material::Read(AssetReader& in) {
    DataAsset::Read(in);
    // The shader must be read first: a change of kind replaces the properties and the render
    // queue, which would wipe out anything read earlier.
    ShaderKind shader = shader_;
    in.Field("shader", shader);
    if (shader != shader_) {
        // A kind's own defaults (the sky colours) come with it.
        CopyPropertiesFromMaterial(Material(shader));
    }
    Color c = color();
    in.Field("color", c);
    SetColor(c);
    Ref<Texture2D> texture;
    in.Field("mainTexture", texture);
    // An empty reference leaves the current texture in place, so reading cannot clear it.
    if (texture) {
        SetMainTexture(texture.get());
    }
    Vector2 offset = mainTextureOffset();
    Vector2 scale = mainTextureScale();
    in.Field("mainTextureOffset", offset);
    in.Field("mainTextureScale", scale);
    SetMainTextureOffset(offset);
    SetMainTextureScale(scale);
    // Set only when present, so that an asset without emission does not store a value for it.
    if (in.Has("emission")) {
        Color e = emission();
        in.Field("emission", e);
        SetEmission(e);
    }
    bool transparentFlag = transparent();
    in.Field("transparent", transparentFlag);
    if (transparentFlag != transparent()) {
        SetTransparent(transparentFlag);
    }
    // Read after the transparent flag, so an explicit queue has the last word.
    in.Field("renderQueue", renderQueue_);

    // Calls each once per key of a record, with a nested reader over that record. A missing field
    // is skipped, and one that is not a record is reported and ignored.
    auto readMap = [&in](std::string_view key, auto&& each) {
        if (!in.Has(key)) {
            return;
        }
        const nlohmann::json& j = in.json().at(std::string(key));
        if (!j.is_object()) {
            in.Error(key, "expected a record of property names");
            return;
        }
        AssetReader nested(j, in.file(), std::string(key));
        for (const auto& item : j.items()) {
            each(nested, item.key());
        }
    };
    // The maps are read after the named fields, so an entry here overrides a value set above for
    // the same property.
    readMap("colors", [this](AssetReader& r, const std::string& name) {
        Color value = GetColor(name);
        r.Field(name, value);
        SetColor(name, value);
    });
    readMap("floats", [this](AssetReader& r, const std::string& name) {
        float value = GetFloat(name);
        r.Field(name, value);
        SetFloat(name, value);
    });
    readMap("textures", [this](AssetReader& r, const std::string& name) {
        Ref<Texture2D> value;
        r.Field(name, value);
        if (value) {
            SetTexture(name, value.get());
        }
    });
}

} // namespace engine
