#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers the pooled effects the effect table names: "Vfx_SniperShell" (a brass shell with a rigid
// body that drops), "Vfx_SniperMuzzle" and "Vfx_ShotgunMuzzle" (sparks, smoke and a short flash
// with a light), and the hit bursts "Vfx_GroundHit", "Vfx_FleshHit", "Vfx_WaterHit" and
// "Vfx_WoodHit". Each restarts whenever its pool hands it out again; bursts come out along the
// object's forward axis (the barrel, or the hit surface's normal).
void RegisterEffectPrefabs();

// The names of the effect prefabs, in registration order.
std::vector<std::string> EffectPrefabNames();

} // namespace hunt::content::prefabs
