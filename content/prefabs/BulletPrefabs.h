#pragma once

namespace hunt::content::prefabs {

// The slow-motion bullet with the component's own values.
inline constexpr const char* kActionBulletPrefab = "ActionBullet";
// The older bullet camera with the component's own values.
inline constexpr const char* kLegacyBulletPrefab = "bulletslow";
// The backup copy of the older bullet camera, pushed by physics.
inline constexpr const char* kLegacyBulletBackupPrefab = "bulletslow_Backup";

// The slow-motion bullet that the gun prefab `gunPrefab` hands its decisive shot to, tuned for that
// weapon; the plain template for a gun without its own.
const char* ActionBulletPrefabFor(const char* gunPrefab);
// The older bullet camera of the same gun (used when the new bullet camera is switched off).
const char* LegacyBulletPrefabFor(const char* gunPrefab);

// Registers every bullet template: a small bullet pointing along +Z (the direction it flies) with its
// own camera a little behind and beside it, which also carries the bullet's audio listener.
void RegisterBulletPrefabs();

} // namespace hunt::content::prefabs
