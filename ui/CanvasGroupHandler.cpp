/*
 * Copies one of two sets of values onto the canvas group of its own object.
 */
#include "ui/CanvasGroupHandler.h"

#include "engine/ui/CanvasGroup.h"

namespace KorvelScripts {

void CanvasGroupHandler::Awake() {
    myCg = gameObject()->GetComponent<engine::CanvasGroup>();
}

void CanvasGroupHandler::FncEnable(bool isOn) {
    // Covers a call that comes before Awake has filled the field.
    if (!myCg) {
        myCg = gameObject()->GetComponent<engine::CanvasGroup>();
    }
    const CgValues& values = isOn ? cgOnValues : cgOffValues;
    myCg->SetAlpha(values.alphaValue);
    myCg->SetInteractable(values.interactable);
    myCg->SetBlocksRaycasts(values.blocksRaycasts);
}

} // namespace KorvelScripts
