/*
 * Passes vibration requests to the current engine's counter, which starts at zero each run.
 */
#include "engine/platform/Handheld.h"

#include "engine/core/Engine.h"

namespace engine {

void Handheld::Vibrate() {
    Engine::current().Get<HandheldState>().Vibrate();
}

int Handheld::vibrationCount() {
    return Engine::current().Get<HandheldState>().vibrationCount();
}

} // namespace engine
