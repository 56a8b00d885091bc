#include "ui/BtnSfx.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/ButtonSound.h"

namespace KorvelScripts {

void BtnSfx::Start() {
    if (!enabled()) {
        return;
    }
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<BtnSfx> self(this);
        button->onClick().AddListener([self] {
            if (BtnSfx* sfx = self.get()) {
                sfx->PerformAction();
            }
        });
    }
}

void BtnSfx::PerformAction() {
    if (!enabled()) {
        return;
    }
    PlayButtonSound();
}

} // namespace KorvelScripts
