#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// The layer of the weapon models in the player's hands: only the rig's weapon camera draws it.
constexpr int kWeaponLayer = 12;

// Registers the player rigs that the weapon data names, one per primary weapon: "Rig_Sniper_1" to
// "Rig_Sniper_5" and "Rig_Shotgun_1" to "Rig_Shotgun_4". Each rig's root (tagged "Player") carries the
// character controller, the motor, the first-person controller, the input mapper, the footsteps, the
// weapon switcher, the registration and the health; under it the look pivot holds the view camera
// "FPScamera" (with the audio listener) and the weapon camera "GunCamera", which holds the primary gun
// and the crossbow; a third-person body waits, inactive, for the player's death.
void RegisterRigPrefabs();

// The names of the rig prefabs, in registration order.
std::vector<std::string> RigPrefabNames();

} // namespace hunt::content::prefabs
