#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace KorvelScripts {

class SO_Level;
class SO_Levels;
class SO_MainManager;
class SO_MapSettings;

// The map set-up of a gameplay scene: when the scene is created it keeps the map that the selected
// level's map settings name (with the bird hunt's buildings or the Christmas hunt's snowy trees),
// throws the other maps away, can place the level's environment, and sets the sky, ambient light
// and fog of the level.
class MapHandler : public engine::Behaviour {
public:
    // One map of the scene.
    struct ClsMaps {
        // A label for the designer.
        std::string Name;
        // The map settings this map belongs to.
        engine::Ref<SO_MapSettings> SoMapSettings;
        // The map itself.
        engine::Ref<engine::GameObject> Map;
        // Dressing of the bird hunt.
        engine::Ref<engine::GameObject> Buildings;
        // Dressing of the Christmas hunt.
        engine::Ref<engine::GameObject> Snow_Tree;
    };

    // The global state (two references to the same asset).
    engine::Ref<SO_MainManager> soMainManager;
    engine::Ref<SO_MainManager> soMM;
    // Also places a copy of the level's environment template.
    bool instantiateEnvironments = false;
    // The maps of the scene.
    std::vector<ClsMaps> Maps;
    // The selected level set, level and level index.
    engine::Ref<SO_Levels> mySoLevels;
    engine::Ref<SO_Level> soLevel;
    int levelId = 0;
    // Ground and water surfaces for the texture operations.
    engine::Ref<engine::MeshRenderer> groundMR;
    engine::Ref<engine::MeshRenderer> waterMR;

    // Takes the selected level set and level.
    void GetData();
    // Keeps the level's map, throws the others away and applies the level's sky, light and fog.
    void SetMap();
    // Puts the level's ground texture on the ground surface, when the level has one.
    void SetGroundTexture();
    // Puts the level's water texture on the water surface, when the level has one.
    void SetWaterTexture();

    // The set-up runs when the scene is created.
    // Authoring: destroys at once the map of every entry played by day and keeps the entries at
    // positions 1, 3 and 5 (a list of six maps alternating day and night, day first).
    void DeleteDayScenes();
    // Authoring: the same for the night maps, keeping positions 0, 2 and 4.
    void DeleteNightScenes();

    void Awake() override;
};

} // namespace KorvelScripts
