/*
 * Fills the weapon's clip references from the asset, along with the two flags that tell single
 * clips from three-part ones.
 */
#include "framework/SO_WeaponSounds.h"

#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioClip.h"

namespace KorvelScripts {

// Both forms are read whatever the flags say, so changing a flag needs no change here.
void SO_WeaponSounds::Read(engine::AssetReader& in) {
    in.Field("Fire", Fire);
    in.Field("ActionBullet", ActionBullet);
    in.Field("SingleBoltSfx", SingleBoltSfx);
    in.Field("Bolt", Bolt);
    in.Field("BoltStart", BoltStart);
    in.Field("BoltMid", BoltMid);
    in.Field("BoltEnd", BoltEnd);
    in.Field("SingleReloadSfx", SingleReloadSfx);
    in.Field("Reload", Reload);
    in.Field("ReloadStart", ReloadStart);
    in.Field("ReloadMid", ReloadMid);
    in.Field("ReloadEnd", ReloadEnd);
}

} // namespace KorvelScripts
