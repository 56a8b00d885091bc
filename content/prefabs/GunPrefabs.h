#pragma once

#include <string>

namespace engine {
class GameObject;
}

class GunBase;

namespace hunt::content::prefabs {

// Registers the primary weapons' gun prefabs: "Gun_SniperRifle" (semi-automatic), "Gun_PumpShotgun",
// "Gun_BoltActionRifle" and "Gun_Crossbow". Each is a weapon model built from primitives with its
// Gun, its clip controller and its own audio source, made to sit as a child of a player rig; every gun
// hands its decisive shot to its own slow-motion bullet (or older bullet camera), registered here too.
void RegisterGunPrefabs();

// The body of the gun prefab `prefab` (its model, "MuzzlePoint", "ShellSpawn" when it throws shells,
// the bullet template "Bullets", the clip controller and the audio source) without a gun component,
// as a new object called `name`.
engine::GameObject* BuildGunBody(const std::string& prefab, const std::string& name);
// Gives a gun component on such a body the values the gun prefab `prefab` sets on its live gun.
void ConfigureGun(GunBase& gun, const std::string& prefab);

} // namespace hunt::content::prefabs
