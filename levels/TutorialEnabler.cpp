/*
 * Matches the selected level set by pointer against two known sets and switches on the tutorial
 * object that goes with it. Start settles the finished and main menu cases first, while
 * ShowControls makes the same match later, on request, and passes the action on to that object's
 * TutorialHandler. Both ask SelectedSet, and without a selection neither shows a set's tutorial.
 */
#include "levels/TutorialEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/scenes/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/TutorialHandler.h"
#include "services/AdsManager.h"

using KorvelScripts::SO_Levels;
using KorvelScripts::SO_MainManager;
using KorvelScripts::TutorialHandler;

// The assigned manager wins over the global instance. The result is null without a manager or a
// selected set, so callers must test it.
SO_Levels* TutorialEnabler::SelectedSet() const {
    const SO_MainManager* mainManager = soMainManager ? soMainManager.get() : SO_MainManager::Instance();
    return mainManager != nullptr ? mainManager->SelectedSoLevels.get() : nullptr;
}

void TutorialEnabler::Start() {
    if (engine::PlayerPrefs::GetInt(TutorialHandler::kTutCompletedKey, 0) == 1 ||
        AdsManager::isLowEndDevice) {
        for (engine::GameObject* go : {tutorial.get(), TutorialClubHunt.get(), TutorialAdventure.get()}) {
            if (go != nullptr) {
                engine::Object::Destroy(go);
            }
        }
        return;
    }
    if (gameObject()->scene().buildIndex() == kMainMenuBuildIndex) {
        if (tutorial) {
            tutorial->SetActive(true);
        }
        return;
    }
    // Both go off before the choice, so a missing or unknown selection leaves neither showing.
    if (TutorialClubHunt) {
        TutorialClubHunt->SetActive(false);
    }
    if (TutorialAdventure) {
        TutorialAdventure->SetActive(false);
    }
    SO_Levels* selected = SelectedSet();
    if (selected == nullptr) {
        return;
    }
    if (TutorialClubHunt && selected == SoClubHuntLevels.get()) {
        TutorialClubHunt->SetActive(true);
    } else if (TutorialAdventure && selected == SoAdventureLevels.get()) {
        TutorialAdventure->SetActive(true);
    }
}

void TutorialEnabler::ShowControls() {
    SO_Levels* selected = SelectedSet();
    engine::GameObject* target = nullptr;
    // Without the null test, a missing selection would equal an unassigned set reference and count
    // as a match.
    if (TutorialClubHunt && selected != nullptr && selected == SoClubHuntLevels.get()) {
        target = TutorialClubHunt.get();
    } else if (TutorialAdventure && selected != nullptr && selected == SoAdventureLevels.get()) {
        target = TutorialAdventure.get();
    }
    if (target == nullptr) {
        return;
    }
    // Must come before PerformAction, which does nothing while its object is inactive.
    target->SetActive(true);
    if (TutorialHandler* handler = target->GetComponent<TutorialHandler>()) {
        handler->PerformAction();
    }
}
