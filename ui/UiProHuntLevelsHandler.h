#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/StructEnableDisableGos.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace KorvelScripts {

class BtnLevel_ProHunt;
class SO_Levels;

// The pro-hunt list: one button per animal, each animal's set opening once the one before it is
// fully passed; the chosen animal always plays its first unpassed level.
class UiProHuntLevelsHandler : public engine::Behaviour {
public:
    int selectedLevelId = 0;
    int levelBtnsCount = 0;
    // Not written.
    int totalUnlockedLevels = 0;
    // The set compared for the automatic reopening.
    engine::Ref<SO_Levels> mySoLevels;
    // The animal set shown.
    engine::Ref<SO_Levels> soLevels;
    engine::Ref<engine::Text> txtDecription;
    std::vector<StructEnableDisableGos> LevelSelectionGos;
    std::vector<StructEnableDisableGos> EnableWeaponStore;
    // One per animal, in chain order.
    std::vector<engine::Ref<BtnLevel_ProHunt>> levelBtns;
    engine::Ref<engine::CanvasGroup> cgContinueButton;

    // Highlights animal `levelId` and shows the description of the shown set's current level.
    void SelectLevelBtn(int levelId);
    void FncShowContinueButton(bool isOn);
    void FncShowWeaponStore();
    // Sets the animal set shown.
    void SetSoLevels(SO_Levels* levels) { soLevels = levels; }
    // Does nothing.
    void LockUnlockLevelBtns() {}

    void Start() override;

private:
    BtnLevel_ProHunt* Button(int index) const;
};

} // namespace KorvelScripts
