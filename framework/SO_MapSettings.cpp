/*
 * Fills a map set-up from an asset reader by pairing each member with a quoted field name; a
 * member left out of this list would keep its class default, such as Day for the time of day or
 * white for the fog.
 */
#include "framework/SO_MapSettings.h"

#include "engine/assets/AssetReader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "framework/SO_Scene.h"

namespace KorvelScripts {

void SO_MapSettings::Read(engine::AssetReader& in) {
    in.Field("SoScene", SoScene);
    in.Field("SceneToLoad", SceneToLoad);
    in.Field("Environment", Environment);
    in.Field("DayTime", DayTime);
    in.Field("PlayMainSfx", PlayMainSfx);
    in.Field("GoMainSfx", GoMainSfx);
    in.Field("PlayRiverSfx", PlayRiverSfx);
    in.Field("GoRiverSfx", GoRiverSfx);
    in.Field("Skybox", Skybox);
    in.Field("AmbientColor", AmbientColor);
    in.Field("FogColor", FogColor);
    in.Field("GroundTexture", GroundTexture);
    in.Field("WaterTextureId", WaterTextureId);
    in.Field("WaterTexture", WaterTexture);
}

} // namespace KorvelScripts
