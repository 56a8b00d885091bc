#include "content/scenes/ScenePools.h"

#include "engine/core/GameObject.h"
#include "framework/PoolManager.h"
#include "framework/SO_Vfx.h"

namespace hunt::content::scenes {

void ScenePools::Build(const KorvelScripts::SO_Vfx& vfx) {
    // Made inactive so that its list is set before it wakes and starts the pools.
    engine::GameObject* go = engine::GameObject::Create("PoolManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<KorvelScripts::PoolManager>();
    manager->soPoolGos = {vfx.SoSniperShell, vfx.SoSniperMuzzle, vfx.SoShotgunMuzzle, vfx.SoGroundHit,
                          vfx.SoFleshHit,    vfx.SoWaterHit,     vfx.SoWoodHit};
    go->SetActive(true);
}

} // namespace hunt::content::scenes
