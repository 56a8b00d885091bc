#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace KorvelScripts {
class SO_Levels;
class SO_MainManager;
} // namespace KorvelScripts

// Decides at scene start which tutorial object shows: the menu's in the main menu, the selected
// level set's in a level; none once a tutorial was completed or on a low-end device.
class TutorialEnabler : public engine::Behaviour {
public:
    // The main menu's tutorial object.
    engine::Ref<engine::GameObject> tutorial;
    // The tutorial objects of the two level sets.
    engine::Ref<engine::GameObject> TutorialClubHunt;
    engine::Ref<engine::GameObject> TutorialAdventure;
    engine::Ref<KorvelScripts::SO_MainManager> soMainManager;
    engine::Ref<KorvelScripts::SO_Levels> SoClubHuntLevels;
    engine::Ref<KorvelScripts::SO_Levels> SoAdventureLevels;

    // The build index of the main menu.
    static constexpr int kMainMenuBuildIndex = 1;

    // Shows the selected set's tutorial and moves it on by one point.
    void ShowControls();

    void Start() override;

private:
    KorvelScripts::SO_Levels* SelectedSet() const;
};
