/*
 * Switches an entry by the first means it finds, canvas, canvas group or the object itself; the
 * first two leave the object's own active state alone.
 */
#include "framework/StructEnableDisableGos.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace KorvelScripts {

void ApplyEnableDisableGo(const StructEnableDisableGos& entry, bool onlyWhenDifferent) {
    engine::GameObject* go = entry.Go.get();
    if (go == nullptr) {
        return;
    }
    if (auto* canvas = go->GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(entry.IsActive);
    } else if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(entry.IsActive ? 1.0f : 0.0f);
        group->SetInteractable(entry.IsActive);
        group->SetBlocksRaycasts(entry.IsActive);
    } else if (!onlyWhenDifferent || go->activeInHierarchy() != entry.IsActive) {
        // activeInHierarchy also depends on the parents, so switching on an object under an
        // inactive parent still makes this call.
        go->SetActive(entry.IsActive);
    }
}

} // namespace KorvelScripts
