/*
 * Accumulates first-touch movement, scaled by screen height.
 */
#include "classic/GunTOuch.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

void GunTOuch::Update() {
    if (engine::Input::touchCount() < 1) {
        return;
    }
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
        // Dragging right lowers the value: 100 pixels on a 1000-pixel-high screen at speed 1 takes
        // 0.5 to 0.4.
        percentage = engine::Mathf::Clamp01(percentage - touch.deltaPosition.x * speed /
                                                             static_cast<float>(engine::Screen::height()));
    }
}
