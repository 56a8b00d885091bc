/*
 * Switches the filled mark's whole game object on or off, if one is set.
 */
#include "ui/UiSpecSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace KorvelScripts {

void UiSpecSlot::FncFill(bool isOn) {
    if (ImgFilled) {
        ImgFilled->gameObject()->SetActive(isOn);
    }
}

} // namespace KorvelScripts
