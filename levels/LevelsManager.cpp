/*
 * Builds the selected level and counts its targets. Awake keeps only the builder whose set is
 * selected; FncStart then collects the child roots, and SetLevel starts the chosen handler, fills
 * the counters and destroys the other roots. During play AnimalKilled lowers the counters and at
 * zero hands the pass to GamePlayManager, while in a duel it regenerates the creatures instead.
 * One index, levelId, serves the roots, the handlers and the set's levels, so the children must
 * stand in the same order as the levels.
 */
#include "levels/LevelsManager.h"

#include "ai/AICharacter.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelHandler.h"
#include "levels/LevelIntroGos.h"
#include "levels/TextTyper.h"
#include "levels/Timer.h"
#include "ui/UiGamePlay.h"

#include <algorithm>
#include <string>

namespace KorvelScripts {

engine::Ref<LevelsManager> LevelsManager::instance;

void LevelsManager::Awake() {
    soMainManager = SO_MainManager::Instance();
    if (!(mySoLevels == soMainManager->SelectedSoLevels)) {
        // Another set is being played: this builder and all its level roots go.
        Destroy(gameObject());
        return;
    }
    // Assigned only after the check above, so a builder of another set does not overwrite it,
    // whatever order the builders wake in.
    instance = this;
}

void LevelsManager::FncStart() {
    sLevelIntroGos = LevelIntroGos::Instance;
    soMainManager->TempData.IsLevelPlaying = false;
    soMainManager->TempData.TargetsRemaining = 0;
    sTextTyper = GamePlayManager::instance->Scripts.TextTyper;
    try {
        levelId = mySoLevels->CheckedSelectedLevelIndex();
        cnvHudNavigation->SetActive(true);
        goLevels.clear();
        levelHandlers.clear();
        engine::Transform* self = transform();
        for (int i = 0; i < self->childCount(); ++i) {
            engine::GameObject* root = self->GetChild(i)->gameObject();
            goLevels.emplace_back(root);
            levelHandlers.emplace_back(root->GetComponent<LevelHandler>());
            // The selected root is switched off with the rest and comes back only through
            // ActivateLevel; SetLevel enables the handler's listed content but not the root.
            root->SetActive(false);
        }
        SetLevel();
    } catch (...) {
        // A missing reference or child ends the start; the level keeps what was done.
    }
}

void LevelsManager::SetLevel() {
    try {
        bool duel = engine::PlayerPrefs::GetString("GameType", "single") == "multi";
        // This call spawns the rig that GetPlayerTransform hands out, so the level has to be
        // started before the orchestrator's own set-up asks for it.
        levelHandlers.at(levelId)->FncStart(true);
        soLevel = mySoLevels->SoLevels.at(levelId);
        targetSoAnimals.clear();
        for (const SO_Level::ClsTargets& target : soLevel->Targets) {
            targetSoAnimals.push_back(target.SoAnimal);
        }
        levelReward = soMainManager->GetLevelPassRewardValue();
        singleAnimalHuntReward = soMainManager->GetSingleAnimalHuntRewardValue();
        TotalAnimalCount = soLevel->TotalAnimalsCount();
        soMainManager->TempData.TargetsRemaining = TotalAnimalCount;
        if (duel) {
            // Matchmaking closes the briefing itself.
            UiGamePlay::instance->matchMakingPanel->SetActive(true);
        } else {
            sTextTyper->Messenger(soLevel->DescriptionNew());
            // In a single game a level with no targets throws here, which skips the time limit,
            // the gameplay canvas and the removal of the other roots below.
            sLevelIntroGos->SetActive(soLevel->Targets.at(0).SoAnimal.get(), true);
        }
        IsTimeBasedLevel = soLevel->TimeBased;
        for (const SO_Level::ClsTargets& target : soLevel->Targets) {
            // The count lives on the animal object itself and AnimalKilled lowers it, so it is
            // refilled from the level's table at each start.
            target.SoAnimal->TargetCount = target.TargetCount;
        }
        cnvGamePlay->SetEnabled(true);
        show_Health_Timer_Bar = true;
        Timer::timeLeft = soLevel->TotalTime;
        // The list keeps its length when roots are destroyed, so levelId still finds the right
        // root in ActivateLevel.
        for (std::size_t i = 0; i < goLevels.size(); ++i) {
            if (static_cast<int>(i) != levelId && goLevels[i]) {
                Destroy(goLevels[i].get());
            }
        }
    } catch (...) {
        // A missing reference or a level without targets ends the set-up where it occurs.
    }
}

void LevelsManager::ActivateLevel() {
    try {
        goLevels.at(levelId)->SetActive(true);
        UiGamePlay::instance->FncShowObjectiveGameplayUI(soLevel.get());
    } catch (...) {
        // Without the level root or the HUD the activation ends where it is.
    }
}

void LevelsManager::AnimalKilled(SO_Animal* soAnimalType) {
    try {
        auto found =
            std::find_if(targetSoAnimals.begin(), targetSoAnimals.end(),
                         [soAnimalType](const engine::Ref<SO_Animal>& a) { return a == soAnimalType; });
        // A kill counts only in a single game, for a listed type with some of its own quota left.
        // With 2 of one animal and 1 of another wanted, a third kill of the first type changes
        // nothing and TargetsRemaining stays at 1.
        if (found != targetSoAnimals.end() && engine::Ref<SO_Animal>(soAnimalType)->TargetCount > 0 &&
            !GamePlayManager::instance->isMultiplayer) {
            SO_MainManager::ClsTemporaryData& temp = soMainManager->TempData;
            soAnimalType->TargetCount -= 1;
            temp.TargetsRemaining -= 1;
            UiGamePlay::instance->FncTargetKilled(temp.TargetsRemaining, TotalAnimalCount);
            if (txtRemainingDeers) {
                txtRemainingDeers->SetText(std::to_string(temp.TargetsRemaining));
            }
            if (temp.TargetsRemaining <= 0) {
                LevelPassed();
            }
        }
        if (GamePlayManager::instance->isMultiplayer) {
            // In a duel every reported kill leads here, whether or not the animal is a listed
            // target, and the counters above stay as they were.
            RegenerateAll();
        }
    } catch (...) {
        // A missing reference ends the count of this kill.
    }
}

void LevelsManager::LevelPassed() {
    try {
        GamePlayManager* orchestrator = GamePlayManager::Instance();
        if (orchestrator != nullptr && orchestrator->isLevelEnded) {
            return; // a level that has already failed is not passed by its last target afterwards
        }
        IncrementLevelsPassedCount();
        GamePlayManager::instance->LevelPassed(levelReward, TotalAnimalCount, singleAnimalHuntReward);
    } catch (...) {
        // Without the orchestrator the pass is only counted.
    }
}

void LevelsManager::IncrementLevelsPassedCount() {
    SO_Levels& levels = *mySoLevels;
    int played = levels.CheckedSelectedLevelIndex();
    // Replaying an earlier level leaves progress alone: with levelsPassed at 4, index 2 changes
    // nothing, while index 4 raises it to 5. The size test stops the count once the whole set is
    // passed.
    if (played >= levels.levelsPassed && levels.levelsPassed < static_cast<int>(levels.SoLevels.size())) {
        levels.SetLevelsPassed(played + 1);
    }
}

void LevelsManager::RegenerateAll() {
    engine::Ref<LevelHandler> handler = levelHandlers.at(levelId);
    // The old creatures must be destroyed while the list still points at them; after
    // ReplaceOldAICharacters it holds the copies, and this loop would remove those instead.
    for (const engine::Ref<AICharacter>& creature : handler->aiCharacters) {
        Destroy(creature->gameObject());
    }
    handler->ReplaceOldAICharacters();
    // Switches on the copies now in the list, along with the level's other content.
    handler->FncStart(true);
}

engine::Transform* LevelsManager::GetPlayerTransform() const {
    return levelHandlers.at(levelId)->GetPlayer();
}

int LevelsManager::AnimalCount() const {
    return soMainManager->TempData.TargetsRemaining;
}

} // namespace KorvelScripts
