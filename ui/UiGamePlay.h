#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace KorvelScripts {

class SO_Level;

// The in-level HUD and the end flow of a level.
class UiGamePlay : public engine::Behaviour {
public:
    // The HUD's buttons.
    struct ClassButtons {
        // The rewarded crossbow's button.
        engine::Ref<engine::GameObject> CrossbowBtn;
    };
    // The HUD's images.
    struct ClassImages {
        // The scope overlay.
        engine::Ref<engine::Image> Scope;
        // The crosshair.
        engine::Ref<engine::Image> Crosshair;
        // The marker shown while a creature's hit zone is in the scope.
        engine::Ref<engine::Image> TargetInScope;
    };
    // The HUD's text labels.
    struct ClassTexts {
        // Remaining targets, " / ", total targets.
        engine::Ref<engine::Text> TargetsRemaining;
    };

    // The HUD created last.
    static engine::Ref<UiGamePlay> instance;
    // The rig uses the rewarded crossbow; outlives the scenes.
    static bool isCrossbowEnabled;

    // Shown together with the scope.
    engine::Ref<engine::GameObject> GosDependentOnZoom;
    // The HUD's buttons.
    ClassButtons uiButtons;
    // The HUD's images.
    ClassImages uiImages;
    // The HUD's text labels.
    ClassTexts uiTexts;
    // The duel's matchmaking panel.
    engine::Ref<engine::GameObject> matchMakingPanel;
    // Result values of the last pass.
    int levelReward = 0;
    int totalHunts = 0;
    int singleAnimalHuntReward = 0;

    // Shows the remaining and total target counts.
    void FncTargetKilled(int targetRemaining, int totalTargets);
    // Shows the level's objective and target counts.
    void FncShowObjectiveGameplayUI(SO_Level* soLevel);
    // Keeps the three result values of a pass.
    void FncLevelCompleted(int lvlReward, int hunts, int singleReward);
    // Ends the level once, while it is being played, recording whether it was passed.
    void FncLevelPassed(bool isPassed);
    // Enables the crosshair image.
    void DrawCrosshair(bool isOn);
    // Shows the scope image's object and the objects that go with it.
    void ShowScope(bool isOn);
    // Shows the target-in-scope marker's object.
    void ShowTargetInScope(bool isOn);
    // Shows the crossbow button exactly while the crossbow is not in use.
    void CheckCrosbowBtnAvailabality();

    void Awake() override;
};

} // namespace KorvelScripts
