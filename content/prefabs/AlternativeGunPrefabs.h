#pragma once

namespace hunt::content::prefabs {

// Registers the weapons that stand beside the live gun, on the bodies of the live guns' prefabs:
// "Gun1_SniperRifle" (the first alternative gun on the semi-automatic rifle, with its own shell,
// muzzle-flash and ground-hit templates and the drawn crosshair), "BackupGun_BoltActionRifle" (the
// second alternative gun on the bolt-action rifle) and "WeaponHandler_PumpShotgun" (the data-driven
// weapon on the pump shotgun, loading round by round, its casings clinking, with its skin switch);
// the effect templates they copy ("Vfx_GroundHit_Once", "Vfx_HandlerShell"); and "Rig_AlternativeGuns",
// a first-person rig whose weapon camera holds all three (none of them is seen by the live gun's
// switcher). The weapons' view is "FPScamera"; the scope overlay "CrosshairZoom" is the scene's.
void RegisterAlternativeGunPrefabs();

} // namespace hunt::content::prefabs
