#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"

namespace hunt::content::scenes {

// What one map of a gameplay scene holds, made when the map set-up first switches it on: a map the
// level does not play is thrown away unmade, so a scene pays only for the map in use. The map itself
// is its environment with water surfaces that take the map's water texture; its dressing is the bird
// hunt's farm buildings or the Christmas hunt's snowy trees, set down on the map's ground.
class MapDressing : public engine::Behaviour {
public:
    enum class Kind { Map, Buildings, SnowTrees };

    Kind kind = Kind::Map;
    // The environment template of a map.
    engine::Prefab environment;
    // Seed of the dressing's layout.
    unsigned seed = 1;

    void Awake() override;

private:
    void BuildMap();
    void BuildBuildings();
    void BuildSnowTrees();
};

} // namespace hunt::content::scenes
