/*
 * Fills the effect table from its asset, pairing each pool reference with a plain template, except
 * for the sniper shell, which has a pool only.
 */
#include "framework/SO_Vfx.h"

#include "engine/assets/AssetReader.h"
#include "framework/SO_PoolObject.h"

namespace KorvelScripts {

// A new effect needs its member in the header and a matching line here, or the asset's entry never
// reaches it.
void SO_Vfx::Read(engine::AssetReader& in) {
    in.Field("SoSniperShell", SoSniperShell);
    in.Field("SoSniperMuzzle", SoSniperMuzzle);
    in.Field("SniperMuzzle", SniperMuzzle);
    in.Field("SoShotgunMuzzle", SoShotgunMuzzle);
    in.Field("ShotgunMuzzle", ShotgunMuzzle);
    in.Field("SoGroundHit", SoGroundHit);
    in.Field("GroundHit", GroundHit);
    in.Field("SoFleshHit", SoFleshHit);
    in.Field("FleshHit", FleshHit);
    in.Field("SoWaterHit", SoWaterHit);
    in.Field("WaterHit", WaterHit);
    in.Field("SoWoodHit", SoWoodHit);
    in.Field("WoodHit", WoodHit);
}

} // namespace KorvelScripts
