#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers the machine-gun rig "Rig_MachineGun_1" that the machine-gun level set spawns, and its
// effect templates: the casing "Vfx_MachineGunShell", the tracer "Vfx_Tracer", the impact decals
// "Vfx_BulletHole" and "Vfx_BloodSplat". The rig's root (tagged "Player") carries the character
// controller, the motor, the input mapper, the weapon switcher (with no gun), the registration, the
// health, the turning (`playerrotate`), the weapon selector and the rewarded-skin shot effect; under it
// the look pivot with `camerarotate` holds the view camera "FPScamera" with the firer, and the weapon
// camera "GunCamera" holds the swaying weapon model with its `machinegun`.
void RegisterMachineGunRigPrefabs();

// The names of the machine-gun rig prefabs.
std::vector<std::string> MachineGunRigPrefabNames();

} // namespace hunt::content::prefabs
