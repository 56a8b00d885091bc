/*
 * Joins four prefab families behind one registration call and one list of names, both running
 * through the families in the same order.
 */
#include "content/prefabs/environment/WorldPrefabs.h"

#include "content/prefabs/effects/EffectPrefabs.h"
#include "content/prefabs/environment/EnvironmentPrefabs.h"
#include "content/prefabs/sounds/SoundPrefabs.h"
#include "content/prefabs/store/StorePrefabs.h"

namespace hunt::content::prefabs {

void RegisterWorldPrefabs() {
    RegisterEnvironmentPrefabs();
    RegisterEffectPrefabs();
    RegisterSoundPrefabs();
    RegisterStorePrefabs();
}

std::vector<std::string> WorldPrefabNames() {
    std::vector<std::string> names;
    // The braced list holds the four returned vectors until the loop ends, so `group` can refer to
    // them while their names are copied.
    for (const auto& group :
         {EnvironmentPrefabNames(), EffectPrefabNames(), SoundPrefabNames(), StorePrefabNames()}) {
        names.insert(names.end(), group.begin(), group.end());
    }
    return names;
}

} // namespace hunt::content::prefabs
