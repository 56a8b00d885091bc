/*
 * Settles at start whether a mode's level set is unlocked, shows the result and sends clicks down
 * the locked or unlocked path. PerformAction asks the set again on each click, so an unlock made
 * after Start counts at once. mySoLevels must be assigned before Start.
 */
#include "ui/BtnMode.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/WeakCall.h"
#include "ui/ButtonSound.h"

namespace KorvelScripts {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}

} // namespace

void BtnMode::Start() {
    if (!myButton) {
        myButton = gameObject()->GetComponent<engine::Button>();
    }
    if (myButton) {
        myButton->onClick().AddListener(WeakCall(this, &BtnMode::PerformAction));
    }
    CheckLockStatus();
}

void BtnMode::CheckLockStatus() {
    if (!checkLockStatus) {
        // A mode without a condition returns here, so its graphics, dialog and start events are
        // left alone.
        mySoLevels->SetIsUnlocked(true);
        return;
    }
    if (targetSoLevelsToCheck) {
        // Replaces the designer's value. With a target of 10, 10 passed levels are enough and 9
        // are not.
        isUnlockConditionCompleted = targetSoLevelsToCheck->levelsPassed >= targetCompletedLevelsCount;
    }
    // A set that is already unlocked skips this branch, so it stays unlocked even if the condition
    // no longer holds.
    if (!mySoLevels->IsUnlocked() && isUnlockConditionCompleted) {
        mySoLevels->SetIsUnlocked(true);
        SetActive(goUnlockedDialogOnce, true);
        if (isDebuggable) {
            engine::Log::Infof("BtnMode: {} unlocked", mySoLevels->Name);
        }
    } else {
        SetActive(goUnlockedDialogOnce, false);
    }
    SetActive(goLockedGraphics, !mySoLevels->IsUnlocked());
    if (mySoLevels->IsUnlocked()) {
        unlockedStartEvents.Invoke();
    } else {
        lockedStartEvents.Invoke();
    }
}

void BtnMode::PerformAction() {
    if (!mySoLevels->IsUnlocked()) {
        lockedClickEvents.Invoke();
        return;
    }
    PlayButtonSound();
    if (SO_MainManager* state = SO_MainManager::Instance()) {
        state->SelectedSoLevels = mySoLevels;
    }
    unlockedClickEvents.Invoke();
}

} // namespace KorvelScripts
