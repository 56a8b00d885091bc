/*
 * Runs the briefing between a level's set-up and its play. Messenger stores the text, starts the
 * typing routine and opens the panel, while FncStart picks up the rig's weapon from the
 * orchestrator. DeActive then turns the player, controls and weapon on, activates the level and
 * marks it as playing. It re-enables the weapon that FncStart found, so FncStart has to come
 * first.
 */
#include "levels/TextTyper.h"

#include "engine/platform/Cursor.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelIntroGos.h"
#include "levels/LevelsManager.h"
#include "player/Gun.h"
#include "player/machinegun.h"

namespace KorvelScripts {

void TextTyper::Messenger(const std::string& str) {
    message = str;
    StartCoroutine(TypeText());
    Instructions->SetActive(true);
    engine::Ref<SO_MainManager> mainManager = SO_MainManager::Instance();
    txtReward->SetText(std::to_string(mainManager->GetLevelPassRewardValue()));
}

engine::Routine TextTyper::TypeText() {
    // The label starts empty and the button shows with the last letter whatever the text, so an
    // empty description or a label left with text never keeps the level from starting.
    const std::u32string letters = engine::Utf8::Decode(message);
    // Letters are whole code points, so a character of several bytes such as é appears in one step
    // and the label is not given half of it.
    std::string typed;
    textComp->SetText(typed);
    if (letters.empty()) {
        button->SetActive(true);
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        typed += engine::Utf8::Encode(letters[i]);
        textComp->SetText(typed);
        if (i + 1 == letters.size()) {
            button->SetActive(true);
        }
        // A letter costs one frame plus letterPause, so 100 letters at 0.05 take a little over 5
        // seconds.
        co_await engine::NextFrame();
        co_await engine::Wait(letterPause);
    }
}

void TextTyper::FncStart() {
    if (GamePlayManager* orchestrator = GamePlayManager::Instance()) {
        if (orchestrator->PlayerMachineGun) {
            activemachineGun = orchestrator->PlayerMachineGun;
        } else {
            activeGun = orchestrator->PlayerGun;
        }
    }
    if (activeGun) {
        activeGun->SetEnabled(false);
    }
}

void TextTyper::DeActive() {
    engine::Ref<SO_MainManager> mainManager = SO_MainManager::Instance();
    // Hides the showcase of the first target's animal. A level without targets makes at(0) throw,
    // and nothing below runs.
    LevelIntroGos::Instance->SetActive(mainManager->SelectedSoLevels->SoLevel->Targets.at(0).SoAnimal.get(),
                                       false);
    GamePlayManager::instance->PlayerGo->SetActive(true);
    TouchControlsRig->SetActive(true);
    if (activeGun) {
        activeGun->SetEnabled(true);
    } else if (activemachineGun) {
        activemachineGun->SetEnabled(true);
    }
    LevelsManager::instance->ActivateLevel();
    // Timer::Update counts only while this is set, so a timed level loses no seconds before it has
    // been activated.
    mainManager->TempData.IsLevelPlaying = true;
    engine::Ref<engine::GraphicRaycaster> receiver =
        Instructions->GetComponentInParent<engine::GraphicRaycaster>();
    receiver->SetEnabled(false);
    Instructions->SetActive(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

} // namespace KorvelScripts
