/*
 * Fills the placement data from an asset, each nested type reading its own fields by key, and
 * answers the two lookups the level root builder makes for every level it fills.
 */
#include "content/scenes/LevelLayouts.h"

#include "engine/assets/AssetReader.h"
#include "framework/SO_Levels.h"

namespace hunt::content::scenes {

void LevelLayouts::Kind::Read(engine::AssetReader& in) {
    in.Field("Prefab", Prefab);
    in.Field("Near", Near);
    in.Field("Far", Far);
    in.Field("Station", Station);
    in.Field("Area", Area);
}

void LevelLayouts::Extra::Read(engine::AssetReader& in) {
    in.Field("Prefab", Prefab);
    in.Field("Count", Count);
    in.Field("Protected", Protected);
}

void LevelLayouts::Level::Read(engine::AssetReader& in) {
    in.Field("Level", Number);
    in.Field("Station", Station);
    in.Field("DistanceScale", DistanceScale);
    in.Field("Escape", Escape);
    in.Field("Extras", Extras);
}

void LevelLayouts::Set::Read(engine::AssetReader& in) {
    in.Field("SoLevels", SoLevels);
    in.Field("Levels", Levels);
}

void LevelLayouts::Read(engine::AssetReader& in) {
    in.Field("Spawn", Spawn);
    in.Field("SpawnYaw", SpawnYaw);
    in.Field("Spread", Spread);
    in.Field("Kinds", Kinds);
    in.Field("Sets", Sets);
}

const LevelLayouts::Kind& LevelLayouts::KindOf(const std::string& prefab) const {
    // The first entry wins when a prefab is listed twice. The result refers into `Kinds` or to the
    // shared `plain`, so it must not be kept across a change to `Kinds`.
    for (const Kind& kind : Kinds) {
        if (kind.Prefab == prefab) {
            return kind;
        }
    }
    static const Kind plain;
    return plain;
}

const LevelLayouts::Level* LevelLayouts::LevelOf(const KorvelScripts::SO_Levels* levels, int number) const {
    for (const Set& set : Sets) {
        // Sets are matched by the identity of the asset, not by name. A matching set without the
        // level does not end the search, so a second entry for the same set is still looked
        // through.
        if (set.SoLevels.get() != levels) {
            continue;
        }
        for (const Level& level : set.Levels) {
            if (level.Number == number) {
                return &level;
            }
        }
    }
    return nullptr;
}

} // namespace hunt::content::scenes
