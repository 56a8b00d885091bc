#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers every prefab of the game's world that its data names: the maps' environments, the
// pooled effects, the maps' ambient sounds and the store's weapon models.
void RegisterWorldPrefabs();

// The names of those prefabs: environments, effects, sounds, then store models.
std::vector<std::string> WorldPrefabNames();

} // namespace hunt::content::prefabs
