#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

#include <vector>

namespace KorvelScripts {

class SO_Scene;

// The scene table: the named scenes, and the list whose positions are the build indexes that code
// loads by.
class SO_Scenes : public engine::DataAsset {
public:
    // The scenes by role, in build order from the splash scene at 0.
    struct StcScenes {
        engine::Ref<SO_Scene> Splash;
        engine::Ref<SO_Scene> MainMenu;
        engine::Ref<SO_Scene> Loading;
        engine::Ref<SO_Scene> Gameplay_Day;
        engine::Ref<SO_Scene> Gameplay_Night;
        engine::Ref<SO_Scene> Levels;
        engine::Ref<SO_Scene> UILevelComplete;

        void Read(engine::AssetReader& in);
    };

    // The named scenes.
    StcScenes StScenes;
    // Every scene at the position of its build index.
    std::vector<engine::Ref<SO_Scene>> SoScenesList;

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
