/*
 * Compares another set's passed levels with a required count on each enable, and sets the button,
 * lock graphics and unlock dialog from the result.
 */
#include "ui/LevelLockChecker.h"

#include "engine/ui/Button.h"
#include "framework/SO_Levels.h"

namespace KorvelScripts {

void LevelLockChecker::OnEnable() {
    if (!myButton) {
        myButton = gameObject()->GetComponent<engine::Button>();
    }
    const bool locked = targetSoLevelsToCheck->levelsPassed < targetCompletedLevelsCount;
    // Must be worked out before SetIsUnlocked below, because the dialog shows only on the enable
    // that does the unlocking.
    const bool unlocksNow = !locked && !mySoLevels->IsUnlocked();
    if (unlocksNow) {
        mySoLevels->SetIsUnlocked(true);
    }
    if (goUnlockDialogOnce) {
        goUnlockDialogOnce->SetActive(unlocksNow);
    }
    if (myButton) {
        myButton->SetInteractable(!locked);
    }
    if (goLockedGraphics) {
        goLockedGraphics->SetActive(locked);
    }
}

} // namespace KorvelScripts
