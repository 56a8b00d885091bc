/*
 * Shows one level as locked, open or selected by switching canvas groups, and reports a click to
 * the levels handler by sibling index. Set-up lives in Begin, which Start runs, or FncUnlock and
 * FncSelect if they are called earlier. Standard exceptions are logged and go no further, so one
 * failing button does not stop the code that called it.
 */
#include "ui/BtnLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/ButtonSound.h"
#include "ui/CanvasGroupSwitch.h"
#include "ui/UiLevelsHandler.h"
#include "ui/UiMainMenu.h"

#include <exception>
#include <string>

namespace KorvelScripts {

void BtnLevel::Awake() {
    SwitchCanvasGroup(sttCanvasGroups.cgSelected.get(), false);
}

void BtnLevel::Start() {
    Begin();
}

void BtnLevel::Begin() {
    try {
        if (!sUiMainMenu) {
            sUiMainMenu = GetComponentInParent<UiMainMenu>(true);
        }
        if (!sUiLevelsHandler) {
            sUiLevelsHandler = GetComponentInParent<UiLevelsHandler>(true);
        }
        if (!myButton) {
            myButton = gameObject()->GetComponent<engine::Button>();
        }
        if (!myImage) {
            myImage = gameObject()->GetComponent<engine::Image>();
        }
        if (!myLayoutElement) {
            myLayoutElement = gameObject()->GetComponent<engine::LayoutElement>();
        }
        // The order of the siblings in the scene is the order of the levels, so moving a button
        // changes the level it selects.
        mySibilingIndex = transform()->GetSiblingIndex();
        if (mySibilingIndex == 0) {
            // The first level accepts clicks without waiting for an unlock call.
            myButton->SetInteractable(true);
        }
        isStarted = true;
    } catch (const std::exception& error) {
        engine::Log::Debugf("BtnLevel: set-up failed: {}", error.what());
    }
}

void BtnLevel::FncUnlock(bool isUnlocked) {
    try {
        if (!isStarted) {
            Begin();
        }
        myButton->SetInteractable(isUnlocked);
        SwitchCanvasGroup(sttCanvasGroups.cgLocked.get(), !isUnlocked);
        SwitchCanvasGroup(sttCanvasGroups.cgUnlocked.get(), isUnlocked);
        // The index counts from 0 and the label from 1: index 4 reads 5.
        txtLevelId->SetText(std::to_string(mySibilingIndex + 1));
    } catch (const std::exception& error) {
        engine::Log::Debugf("BtnLevel: unlock failed: {}", error.what());
    }
}

void BtnLevel::FncSelect(bool isSelected) {
    try {
        if (!isStarted) {
            Begin();
        }
        // The selected and unlocked looks replace each other; the locked look and the button's
        // interactable state stay as they are.
        SwitchCanvasGroup(sttCanvasGroups.cgSelected.get(), isSelected);
        SwitchCanvasGroup(sttCanvasGroups.cgUnlocked.get(), !isSelected);
    } catch (const std::exception& error) {
        engine::Log::Debugf("BtnLevel: select failed: {}", error.what());
    }
}

void BtnLevel::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    // The click reaches this component directly and not through the button's own event, so the
    // button's interactable state has to be checked by hand.
    if (!enabled() || !myButton || !myButton->interactable()) {
        return;
    }
    try {
        PlayButtonSound();
        sUiLevelsHandler->SelectLevelBtn(mySibilingIndex);
        sUiLevelsHandler->FncShowContinueButton(true);
    } catch (const std::exception& error) {
        engine::Log::Debugf("BtnLevel: click failed: {}", error.what());
    }
}

} // namespace KorvelScripts
