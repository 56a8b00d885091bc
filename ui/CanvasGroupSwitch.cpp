/*
 * Drives alpha, interactability and ray blocking from one flag, so a hidden group does not catch
 * clicks either.
 */
#include "ui/CanvasGroupSwitch.h"

#include "engine/ui/CanvasGroup.h"

namespace KorvelScripts {

void SwitchCanvasGroup(engine::CanvasGroup* group, bool isOn) {
    if (group == nullptr) {
        return;
    }
    group->SetAlpha(isOn ? 1.0f : 0.0f);
    group->SetInteractable(isOn);
    group->SetBlocksRaycasts(isOn);
}

} // namespace KorvelScripts
