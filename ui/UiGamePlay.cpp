#include "ui/UiGamePlay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"

#include <fmt/format.h>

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
    FncTargetKilled(total, total);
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
