/*
 * Reads the scene table in two parts: the nested record of scenes by role, which has its own Read,
 * and the list of scenes by position.
 */
#include "framework/SO_Scenes.h"

#include "engine/assets/AssetReader.h"
#include "framework/SO_Scene.h"

namespace KorvelScripts {

void SO_Scenes::StcScenes::Read(engine::AssetReader& in) {
    in.Field("Splash", Splash);
    in.Field("MainMenu", MainMenu);
    in.Field("Loading", Loading);
    in.Field("Gameplay_Day", Gameplay_Day);
    in.Field("Gameplay_Night", Gameplay_Night);
    in.Field("Levels", Levels);
    in.Field("UILevelComplete", UILevelComplete);
}

void SO_Scenes::Read(engine::AssetReader& in) {
    in.Field("StScenes", StScenes);
    in.Field("SoScenesList", SoScenesList);
}

} // namespace KorvelScripts
