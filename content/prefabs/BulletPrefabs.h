#pragma once

namespace hunt::content::prefabs {

// The name of the slow-motion bullet template that every live gun hands its decisive shot to.
inline constexpr const char* kActionBulletPrefab = "ActionBullet";

// Registers the slow-motion bullet template "ActionBullet": a small brass bullet pointing along +Z
// (the direction it flies) with its own camera a little behind and beside it, which also carries the
// bullet's audio listener.
void RegisterBulletPrefabs();

} // namespace hunt::content::prefabs
