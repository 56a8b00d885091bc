#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace KorvelScripts {
class SO_Level;
class SO_Levels;
} // namespace KorvelScripts

namespace hunt::content::scenes {

class LevelLayouts;

// Builds the level roots of the gameplay scene from the level data and the layouts: the spawn point,
// the creatures (targets and extras) with their wander areas or patrol routes, and the escape route
// with its volume where a level has one.
class LevelRootBuilder {
public:
    // One creature to place.
    struct Placement {
        // The creature prefab.
        std::string prefab;
        // A counted target; otherwise an extra.
        bool counted = true;
        // Its death fails the level.
        bool isProtected = false;
    };

    // The creatures of level `index` of `levels`: its targets in target order, then its extras.
    static std::vector<Placement> PlacementsOf(const KorvelScripts::SO_Levels& levels, int index,
                                               const LevelLayouts& layouts);
    // The creature prefab of an animal-type asset ("Animal_Deer" gives "Deer").
    static std::string PrefabOfAnimal(const std::string& animalAsset);
    // Builds level root `index` of `levels` under `holder`. Without `withContent` the root holds only
    // its spawn point (the roots of sets that are not played, which the level flow throws away).
    static engine::GameObject* Build(engine::Transform* holder, const KorvelScripts::SO_Levels& levels,
                                     int index, const LevelLayouts& layouts, bool withContent);
};

} // namespace hunt::content::scenes
