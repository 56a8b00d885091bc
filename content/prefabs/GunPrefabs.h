#pragma once

namespace hunt::content::prefabs {

// Registers the primary weapons' gun prefabs: "Gun_SniperRifle" (semi-automatic), "Gun_PumpShotgun",
// "Gun_BoltActionRifle" and "Gun_Crossbow". Each is a weapon model built from primitives with its
// Gun, its clip controller and its own audio source, made to sit as a child of a player rig; every gun
// hands its decisive shot to its own slow-motion bullet (or older bullet camera), registered here too.
void RegisterGunPrefabs();

} // namespace hunt::content::prefabs
