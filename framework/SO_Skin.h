#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {
class Material;
class Texture2D;
} // namespace engine

namespace KorvelScripts {

// A weapon skin: price, ownership and the material whose texture it puts on the weapon.
class SO_Skin : public engine::DataAsset {
public:
    // Shown in the store.
    std::string Name;
    // Part of the skin's save identifier (after the weapon's name).
    std::string Key;
    // Store text.
    std::string Description = "A good lookin skin";
    // Whether the player owns it (saved).
    bool Owned = false;
    // Price in coins.
    int Price = 0;
    // The store's tile picture.
    engine::Sprite SkinButton;
    // The material whose main texture is the skin.
    engine::Ref<engine::Material> SkinMaterial;
    // The skin's texture (hidden in the editor).
    engine::Ref<engine::Texture2D> SkinTexture;
    // Tint the designer noted.
    engine::Color Color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);

    // Loads `Owned` from weaponName + `Key` + "SkinOwned" (false when absent).
    void FncLoadData(const std::string& weaponName);
    // Saves `Owned` under the same identifier.
    void FncSaveData(const std::string& weaponName);
    // `Owned` = false.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
