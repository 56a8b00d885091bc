#include "ui/UiGamePlay.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "services/FirebaseManager.h"

#include <fmt/format.h>

#include <string>

namespace KorvelScripts {

engine::Ref<UiGamePlay> UiGamePlay::instance;
bool UiGamePlay::isCrossbowEnabled = false;

void UiGamePlay::Awake() {
    instance = this;
}

void UiGamePlay::FncTargetKilled(int targetRemaining, int totalTargets) {
    uiTexts.TargetsRemaining->SetText(fmt::format("{0} / {1}", targetRemaining, totalTargets));
}

void UiGamePlay::FncShowObjectiveGameplayUI(SO_Level* soLevel) {
    engine::Ref<SO_Level> level = soLevel;
    int total = level->TotalAnimalsCount();
    if (engine::Text* objective = uiTexts.Objective.get()) {
        objective->SetText(level->ObjectiveNew());
    }
    if (engine::Text* number = uiTexts.LevelIndex.get()) {
        engine::Ref<SO_MainManager> state = SO_MainManager::Instance();
        number->SetText(std::to_string(state->SelectedSoLevels->selectedLevelIndex + 1));
    }
    FncTargetKilled(total, total);
    if (engine::Canvas* gameplay = uiCanvases.GamePlay.get()) {
        gameplay->SetEnabled(true);
    }
}

void UiGamePlay::FncSetPlayerHealth(float val) {
    uiImages.BarPlayerHealth->SetFillAmount(val);
}

void UiGamePlay::HideAllUI() {
    for (const engine::Ref<engine::Canvas>* canvas :
         {&uiCanvases.GamePlay, &uiCanvases.TouchControlsUi, &uiCanvases.Pause, &uiCanvases.PreLevelPass,
          &uiCanvases.LevelPass, &uiCanvases.PreLevelFail, &uiCanvases.LevelFail, &uiCanvases.RateUs,
          &uiCanvases.RewardReceivedPopup, &uiCanvases.Loading, &uiCanvases.EnableWifi}) {
        if (engine::Canvas* set = canvas->get()) {
            set->SetEnabled(false);
        }
    }
}

void UiGamePlay::ShowGamePlayCanvas(bool isOn) {
    uiCanvases.GamePlay->SetEnabled(isOn);
}

void UiGamePlay::ShowTouchControlsCanvas(bool isOn) {
    uiCanvases.TouchControlsUi->SetEnabled(isOn);
}

void UiGamePlay::FncLevelCompleted(int lvlReward, int hunts, int singleReward) {
    levelReward = lvlReward;
    totalHunts = hunts;
    singleAnimalHuntReward = singleReward;
}

void UiGamePlay::FncLevelPassed(bool isPassed) {
    engine::Ref<SO_MainManager> mainManager = SO_MainManager::Instance();
    SO_MainManager::ClsTemporaryData& temp = mainManager->TempData;
    if (!temp.IsLevelPlaying) {
        return; // a level ends only once, and never before its briefing closed
    }
    temp.IsLevelPlaying = false;
    temp.IsLevelPassed = isPassed;
}

void UiGamePlay::DrawCrosshair(bool isOn) {
    uiImages.Crosshair->SetEnabled(isOn);
}

void UiGamePlay::ShowScope(bool isOn) {
    uiImages.Scope->gameObject()->SetActive(isOn);
    GosDependentOnZoom->SetActive(isOn);
}

void UiGamePlay::ShowTargetInScope(bool isOn) {
    uiImages.TargetInScope->gameObject()->SetActive(isOn);
}

void UiGamePlay::CheckCrosbowBtnAvailabality() {
    if (uiButtons.CrossbowBtn) {
        uiButtons.CrossbowBtn->SetActive(!isCrossbowEnabled);
    }
}

} // namespace KorvelScripts

namespace KorvelScripts {

void UiGamePlay::BackOnline() {
    if (engine::Canvas* prompt = uiCanvases.EnableWifi.get()) {
        prompt->SetEnabled(false);
    }
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        analytics->LogEvent("User_Back_Online");
    }
}

} // namespace KorvelScripts
