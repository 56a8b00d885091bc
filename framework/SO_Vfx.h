#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

class SO_PoolObject;

// The effect table: the pools of shells, muzzle flashes and hit effects that guns and bullet
// cameras spawn from.
class SO_Vfx : public engine::DataAsset {
public:
    // Ejected sniper shells.
    engine::Ref<SO_PoolObject> SoSniperShell;
    // Muzzle flashes, with the plain templates kept beside them (read by nothing).
    engine::Ref<SO_PoolObject> SoSniperMuzzle;
    engine::Prefab SniperMuzzle;
    engine::Ref<SO_PoolObject> SoShotgunMuzzle;
    engine::Prefab ShotgunMuzzle;
    // Hit effects by surface, with their plain templates (read by nothing).
    engine::Ref<SO_PoolObject> SoGroundHit;
    engine::Prefab GroundHit;
    engine::Ref<SO_PoolObject> SoFleshHit;
    engine::Prefab FleshHit;
    engine::Ref<SO_PoolObject> SoWaterHit;
    engine::Prefab WaterHit;
    engine::Ref<SO_PoolObject> SoWoodHit;
    engine::Prefab WoodHit;

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
