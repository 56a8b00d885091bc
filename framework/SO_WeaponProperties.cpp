/*
 * Fills the firing, reload and ammunition tuning from the asset and does nothing else.
 */
#include "framework/SO_WeaponProperties.h"

#include "engine/assets/AssetReader.h"

namespace KorvelScripts {

void SO_WeaponProperties::Read(engine::AssetReader& in) {
    // The modes are bit flags, so SingleShot with SemiAutomatic is 1 + 4 = 5, and All, being -1,
    // has every bit set.
    in.Field("EnmFireMode", EnmFireMode);
    in.Field("EnmReloadType", EnmReloadType);
    in.Field("HasSingleAnimationForFireAndBolt", HasSingleAnimationForFireAndBolt);
    in.Field("Damage", Damage);
    in.Field("FireRate", FireRate);
    in.Field("ShootRange", ShootRange);
    in.Field("KickForce", KickForce);
    in.Field("Spread", Spread);
    in.Field("HasInfiniteAmmo", HasInfiniteAmmo);
    in.Field("AmmoPerClip", AmmoPerClip);
    in.Field("TotalClips", TotalClips);
}

} // namespace KorvelScripts
