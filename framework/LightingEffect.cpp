/*
 * Enabling an object that has children starts an endless coroutine. Each pass waits, flips one
 * flag and applies it to both children, so they switch together.
 */
#include "framework/LightingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineRunner.h"

namespace KorvelScripts {

void LightingEffect::OnEnable() {
    if (transform()->childCount() > 0) {
        engine::RoutineRunner::Run(Blink());
    }
}

engine::Routine LightingEffect::Blink() {
    bool on = false;
    while (true) {
        co_await engine::Wait(timing);
        on = !on;
        // The child count is read afresh, so a single child works too.
        for (int i = 0; i < 2 && i < transform()->childCount(); ++i) {
            transform()->GetChild(i)->gameObject()->SetActive(on);
        }
    }
}

} // namespace KorvelScripts
