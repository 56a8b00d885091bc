#pragma once

namespace hunt::content::prefabs {

// The slow-motion bullet with the component's own values.
inline constexpr const char* kActionBulletPrefab = "ActionBullet";
// The one the hunting rifles hand their decisive shot to: it finishes the sturdiest animal with a
// chest hit and crosses a long shot in a few seconds while time runs at 0.02.
inline constexpr const char* kHuntingActionBulletPrefab = "ActionBullet_Hunting";

// Registers both bullet templates: a small brass bullet pointing along +Z (the direction it flies)
// with its own camera a little behind and beside it, which also carries the bullet's audio listener.
void RegisterBulletPrefabs();

} // namespace hunt::content::prefabs
