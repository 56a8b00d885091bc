#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/UiGamePlay.h"

#include <vector>

namespace engine {
class Canvas;
}

namespace KorvelScripts {

class SO_MainManager;

// A simpler result panel: the three reward rows and the stars, filled at once.
class UiLevelComplete : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Canvas>> canvases;
    engine::Ref<SO_MainManager> soMainManager;
    int levelReward = 0;
    int totalHunts = 0;
    int singleAnimalHuntReward = 0;
    int grandTotal = 0;
    UiGamePlay::ClassResultScores clsResultScores;
    UiGamePlay::ClassScripts clsScripts;
    int currentMoney = 0;
    int targetMoney = 0;

    // Disables every canvas of `canvases`.
    void HideAllCanvases();
    // Keeps the three result values.
    void FncLevelCompleted(int lvlReward, int hunts, int singleReward);
    // Fills the rows and shows three stars.
    void LevelCompleted();

    void Start() override;
};

} // namespace KorvelScripts
