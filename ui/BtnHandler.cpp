/*
 * Answers a click by switching objects, playing the sound and then running the event list, so the
 * listeners run last.
 */
#include "ui/BtnHandler.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/MainManager.h"
#include "ui/ButtonSound.h"

namespace KorvelScripts {

void BtnHandler::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    PerformAction();
}

void BtnHandler::PerformAction() {
    // Checked here rather than in OnPointerClick, so direct calls respect the enabled state too.
    if (!enabled()) {
        return;
    }
    MainManager::FncEnableDisableGos(sttEnableDisableGos);
    PlayButtonSound();
    EventsOnClick.Invoke();
}

void BtnHandler::EnableDisableGos() {
    for (const StructEnableDisableGos& entry : sttEnableDisableGos) {
        ApplyEnableDisableGo(entry, false);
    }
}

void BtnHandler::GetPersonalData() {
    if (!myButton) {
        myButton = gameObject()->GetComponent<engine::Button>();
    }
    if (!myImage) {
        myImage = gameObject()->GetComponent<engine::Image>();
    }
}

void BtnHandler::CopyStructArrays() {
    // Assignment replaces the whole current list; entries already in it are lost.
    sttEnableDisableGos = SttEnableDisableGos;
}

} // namespace KorvelScripts
