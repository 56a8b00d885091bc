#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace KorvelScripts {
class SO_Levels;
}

namespace hunt::content::scenes {

// Where the gameplay scene puts each level's player and creatures, as compact data
// ("LevelLayouts"): every level's targets come from its own level data and stand in an arc in front
// of the spawn point, at the distances and with the station of their kind; a level's entry adds
// creatures that are not targets (protected ones among them), an escape route, or other settings.
class LevelLayouts : public engine::DataAsset {
public:
    // How creatures of one kind are placed unless a level says otherwise.
    struct Kind {
        // The creature prefab ("Deer").
        std::string Prefab;
        // Nearest and farthest distance from the spawn point.
        float Near = 25.0f;
        float Far = 45.0f;
        // What it does while no target is near: "Stationary", "Wander" or "Patrol".
        std::string Station = "Stationary";
        // Radius of its wander area, or half the side of its patrol square.
        float Area = 6.0f;

        void Read(engine::AssetReader& in);
    };

    // Creatures a level adds to its targets.
    struct Extra {
        // The creature prefab.
        std::string Prefab;
        // How many.
        int Count = 1;
        // A protected creature: its death fails the level. Extras never count as targets.
        bool Protected = false;

        void Read(engine::AssetReader& in);
    };

    // One level's own settings; levels without an entry take every default.
    struct Level {
        // The level's number in its set (1 is the first).
        int Number = 0;
        // Every creature of the level takes this station instead of its kind's ("" keeps them).
        std::string Station;
        // Scales the distances of the level's creatures.
        float DistanceScale = 1.0f;
        // Counted targets flee along a route to an escape volume when alarmed.
        bool Escape = false;
        // Creatures that are not targets.
        std::vector<Extra> Extras;

        void Read(engine::AssetReader& in);
    };

    // The layouts of one level set.
    struct Set {
        // The level set.
        engine::Ref<KorvelScripts::SO_Levels> SoLevels;
        // Its levels' own settings.
        std::vector<Level> Levels;

        void Read(engine::AssetReader& in);
    };

    // Where every level's player stands (on the flat clearing of every map) and the yaw it faces.
    engine::Vector3 Spawn{0.0f, 0.0f, -20.0f};
    float SpawnYaw = 0.0f;
    // Width of the arc, in degrees, the creatures of a level stand in.
    float Spread = 70.0f;
    // Placement by kind.
    std::vector<Kind> Kinds;
    // The level sets.
    std::vector<Set> Sets;

    // The placement of a kind; a plain default for kinds not listed.
    const Kind& KindOf(const std::string& prefab) const;
    // The settings of level `number` of `levels`, or nullptr when it has none.
    const Level* LevelOf(const KorvelScripts::SO_Levels* levels, int number) const;

    void Read(engine::AssetReader& in) override;
};

} // namespace hunt::content::scenes
