/*
 * Shows the pro-hunt animals as buttons and keeps the chosen one in SO_MainManager's
 * ProHuntLevelId. Start picks the shown set's level from its passed count and then selects the
 * stored animal; SelectLevelBtn moves the highlight and writes the choice back.
 */
#include "ui/UiProHuntLevelsHandler.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "ui/BtnLevel_ProHunt.h"
#include "ui/CanvasGroupSwitch.h"
#include "ui/LevelDescription.h"

namespace KorvelScripts {

BtnLevel_ProHunt* UiProHuntLevelsHandler::Button(int index) const {
    if (index < 0 || index >= static_cast<int>(levelBtns.size())) {
        return nullptr;
    }
    return levelBtns[static_cast<std::size_t>(index)].get();
}

void UiProHuntLevelsHandler::Start() {
    SO_MainManager* state = SO_MainManager::Instance();
    if (state == nullptr) {
        return;
    }
    soLevels = state->SOs.ProHuntLevels_Gazelle;
    if (soLevels) {
        // Three passed levels are 0 to 2, so index 3 is the next one. This has to come before
        // SelectLevelBtn, whose description reads the set's selected index.
        soLevels->SetSelectedLevelIndex(soLevels->levelsPassed);
    }
    levelBtnsCount = static_cast<int>(levelBtns.size());
    // A stored id of 6 with 5 buttons selects 4.
    SelectLevelBtn(levelBtnsCount > 0 ? engine::Mathf::Clamp(state->ProHuntLevelId, 0, levelBtnsCount - 1)
                                      : 0);
    // The first test keeps two unset references from counting as a match.
    if (state->SelectedSoLevels && state->SelectedSoLevels == mySoLevels && state->OpenFromLevelSelection) {
        state->OpenFromLevelSelection = false;
        MainManager::FncEnableDisableGos(LevelSelectionGos);
    }
    FncShowContinueButton(false);
}

void UiProHuntLevelsHandler::SelectLevelBtn(int levelId) {
    if (BtnLevel_ProHunt* previous = Button(selectedLevelId)) {
        previous->FncSelect(false);
    }
    selectedLevelId = levelId;
    if (BtnLevel_ProHunt* current = Button(selectedLevelId)) {
        current->FncSelect(true);
    }
    // levelId names an animal, not a level, so the level index comes from the set.
    ShowLevelDescription(txtDecription.get(), soLevels.get(), soLevels ? soLevels->selectedLevelIndex : 0);
    if (SO_MainManager* state = SO_MainManager::Instance()) {
        state->ProHuntLevelId = levelId;
    }
}

void UiProHuntLevelsHandler::FncShowContinueButton(bool isOn) {
    SwitchCanvasGroup(cgContinueButton.get(), isOn);
}

void UiProHuntLevelsHandler::FncShowWeaponStore() {
    MainManager::FncEnableDisableGos(EnableWeaponStore);
}

} // namespace KorvelScripts
