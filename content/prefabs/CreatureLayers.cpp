/*
 * Names four physics layers and maps a creature's tag to its hit-zone layer, with the animal layer
 * as the fallback.
 */
#include "content/prefabs/CreatureLayers.h"

#include "engine/physics/LayerMask.h"

#include <string_view>

namespace hunt::content::prefabs {

void CreatureLayers::NameLayers() {
    engine::LayerMask::SetLayerName(Ground, "Ground");
    engine::LayerMask::SetLayerName(Animal, "Animal");
    engine::LayerMask::SetLayerName(Enemy, "Enemy");
    engine::LayerMask::SetLayerName(Dinosaur, "Dinosaur");
}

int CreatureLayers::ZoneLayerForTag(const char* tag) {
    // The tag must not be null, since string_view measures it.
    std::string_view name = tag;
    if (name == "Enemy") {
        return Enemy;
    }
    if (name == "Dinosaur") {
        return Dinosaur;
    }
    return Animal;
}

} // namespace hunt::content::prefabs
