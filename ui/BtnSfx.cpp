/*
 * Connects the button on the same object to the shared button sound: Start adds the listener once,
 * and PerformAction checks the enabled state again on each click.
 */
#include "ui/BtnSfx.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/WeakCall.h"
#include "ui/ButtonSound.h"

namespace KorvelScripts {

void BtnSfx::Start() {
    if (!enabled()) {
        return;
    }
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick().AddListener(WeakCall(this, &BtnSfx::PerformAction));
    }
}

void BtnSfx::PerformAction() {
    if (!enabled()) {
        return;
    }
    PlayButtonSound();
}

} // namespace KorvelScripts
