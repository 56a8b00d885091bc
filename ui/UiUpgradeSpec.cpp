/*
 * Writes a stat's upgrade price and swaps its button with the maxed-out sign.
 */
#include "ui/UiUpgradeSpec.h"

#include "engine/ui/Text.h"
#include "ui/CanvasGroupHandler.h"

#include <string>

namespace KorvelScripts {

void UiUpgradeSpec::FncUpdatePrice(int price) {
    if (TxtUpgradePrice) {
        TxtUpgradePrice->SetText(std::to_string(price));
    }
}

void UiUpgradeSpec::FncUpgradeMaxedOut(bool isMaxedOut) {
    if (CgBtnUpgrade) {
        CgBtnUpgrade->FncEnable(!isMaxedOut);
    }
    if (CgUpgradeMaxedOut) {
        CgUpgradeMaxedOut->FncEnable(isMaxedOut);
    }
    // Only blanks the label, so FncUpdatePrice has to run before this call, not after it.
    if (isMaxedOut && TxtUpgradePrice) {
        TxtUpgradePrice->SetText("");
    }
}

} // namespace KorvelScripts
