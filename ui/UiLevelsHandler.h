#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/StructEnableDisableGos.h"

#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
} // namespace engine

namespace KorvelScripts {

class BtnLevel;
class SO_Levels;

// One mode's level list: it opens the passed levels and the first unpassed one, keeps the selected
// level in the set, shows its description and centres the selected button.
class UiLevelsHandler : public engine::Behaviour {
public:
    // Seconds after the build before the selected button is centred.
    static constexpr float kSnapDelay = 0.05f;

    int selectedLevelId = 0;
    int levelsCount = 0;
    // The set's passed count at start.
    int totalUnlockedLevels = 0;
    // The panel's set; the default level set when unset.
    engine::Ref<SO_Levels> mySoLevels;
    engine::Ref<engine::Text> txtDecription;
    // Create one button per level from `btnLevelGo` (otherwise the buttons come from the scene).
    bool instantiateLevelButtons = false;
    engine::Prefab btnLevelGo;
    engine::Ref<engine::Transform> levelButtonsHolder;
    std::vector<engine::Ref<BtnLevel>> levelBtns;
    std::vector<engine::Ref<engine::RectTransform>> PanelsRT;
    // Switched on when the menu comes back to this list.
    std::vector<StructEnableDisableGos> TargetModeCompletionUiGos;
    // Read by no operation.
    std::vector<StructEnableDisableGos> LevelSelectionGos;
    // Switched on by the continue button (the weapon store).
    std::vector<StructEnableDisableGos> EnableWeaponStore;
    engine::Ref<engine::CanvasGroup> cgContinueButton;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;

    // The panel's set.
    SO_Levels* MySoLevels();
    // Selects level `levelId` (the duel plays levels 0 to 3 only) and shows its description.
    void SelectLevelBtn(int levelId);
    void FncShowContinueButton(bool isOn);
    // Switches the weapon store on.
    void FncShowWeaponStore();
    // Moves the content so that `target` comes to where the content's origin was.
    void SnapTo(engine::RectTransform* target);
    // The buttons' holder back at the content's origin.
    void SetAnchors();

    void Start() override;

private:
    engine::Routine FocusSelected();
    BtnLevel* Button(int index) const;
};

} // namespace KorvelScripts
