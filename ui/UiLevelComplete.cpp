/*
 * Keeps the three result values of a finished level and later turns them into filled result rows;
 * FncLevelCompleted has to run before LevelCompleted, which reads what it stored.
 */
#include "ui/UiLevelComplete.h"

#include "engine/ui/Canvas.h"
#include "framework/SO_MainManager.h"

namespace KorvelScripts {
void UiLevelComplete::Start() {
    soMainManager = SO_MainManager::Instance();
}

void UiLevelComplete::HideAllCanvases() {
    for (const engine::Ref<engine::Canvas>& canvas : canvases) {
        canvas->SetEnabled(false);
    }
}

void UiLevelComplete::FncLevelCompleted(int lvlReward, int hunts, int singleReward) {
    levelReward = lvlReward;
    totalHunts = hunts;
    singleAnimalHuntReward = singleReward;
}

void UiLevelComplete::LevelCompleted() {
    grandTotal = UiGamePlay::FillResultRows(clsResultScores, clsScripts, levelReward, totalHunts,
                                            singleAnimalHuntReward);
    // A grandTotal of 500 gives currentMoney 500 and targetMoney 1000.
    currentMoney = grandTotal;
    targetMoney = 2 * grandTotal;
}

} // namespace KorvelScripts
