#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers the shot effects of the rewarded skins, "Vfx_SkinShot_<skin key>": a muzzle burst in the
// skin's colour that removes itself after a second. Registers after the effect prefabs.
void RegisterSkinShotPrefabs();

// The shot effects of rig `rigPrefab`, in the order of its weapon's rewarded skins.
std::vector<std::string> SkinShotPrefabsOf(const std::string& rigPrefab);

} // namespace hunt::content::prefabs
