#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers the store screen's weapon models the weapon data names: "Store_Sniper_1" to
// "Store_Sniper_5" and "Store_Shotgun_1" to "Store_Shotgun_4". Each is a model of primitives only
// (no game components, no colliders), barrel along +Z, its stock and fore-end drawn with the weapon's
// own main material from the weapon data and its metal parts dark.
void RegisterStorePrefabs();

// The names of the store models, in registration order.
std::vector<std::string> StorePrefabNames();

} // namespace hunt::content::prefabs
