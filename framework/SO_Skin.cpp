/*
 * Reads a weapon skin and keeps its ownership flag in the save store, under an identifier that
 * includes the weapon's name.
 */
#include "framework/SO_Skin.h"

#include "engine/assets/AssetReader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/SaveGame.h"
#include "framework/InlineAssets.h"

#include <limits>

namespace KorvelScripts {

void SO_Skin::FncLoadData(const std::string& weaponName) {
    // Weapon "Rifle" with Key "Camo" gives "RifleCamoSkinOwned"; saving must build the same
    // string.
    Owned = engine::SaveGame::Load<bool>(weaponName + Key + "SkinOwned", false);
}

void SO_Skin::FncSaveData(const std::string& weaponName) {
    engine::SaveGame::Save(weaponName + Key + "SkinOwned", Owned);
}

void SO_Skin::FncResetData() {
    // Changes memory only; the stored flag stays until FncSaveData runs.
    Owned = false;
}

void SO_Skin::Read(engine::AssetReader& in) {
    in.Field("Name", Name);
    in.Field("Key", Key);
    in.Field("Description", Description);
    in.Field("Owned", Owned);
    in.Field("Price", Price, 0, std::numeric_limits<int>::max());
    in.Field("SkinButton", SkinButton);
    // A skin asset named "Red" passes "Red_Material" as the material's name.
    ReadInlineAsset<engine::Material>(in, "SkinMaterial", SkinMaterial, name() + "_Material");
    in.Field("SkinTexture", SkinTexture);
    in.Field("Color", Color);
}

} // namespace KorvelScripts
