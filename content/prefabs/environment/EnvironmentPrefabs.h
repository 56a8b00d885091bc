#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers the maps' environments: "Env_Forest" (rolling hills of pines and broadleaf trees with a
// river), "Env_Savanna" (flat grassland, acacias and a river) and "Env_Mountain" (snowy ridges and
// pines, no water). Each is about 400 x 400 around an open, flat clearing of radius 25 at the
// origin, at ground height 0. Terrain and rocks lie on the creatures' "Ground" layer (8, named here
// too), rivers on the engine's built-in "Water" layer (4).
void RegisterEnvironmentPrefabs();

// The names of the environment prefabs, in registration order.
std::vector<std::string> EnvironmentPrefabNames();

} // namespace hunt::content::prefabs
