/*
 * Applies a designer's list of object switches, logging standard exceptions instead of passing
 * them on.
 */
#include "framework/EnableDisableGos.h"

#include "engine/core/Log.h"
#include "framework/MainManager.h"

#include <exception>

namespace KorvelScripts {

void EnableDisableGos::ActionBody() {
    try {
        // If this throws, ultEvents is not invoked.
        MainManager::FncEnableDisableGos(sttEnableDisableGos);
        ultEvents.Invoke();
    } catch (const std::exception& error) {
        // The designer's action is best effort.
        engine::Log::Debugf("EnableDisableGos: {}", error.what());
    }
}

void EnableDisableGos::EnableDisable() {
    for (const StructEnableDisableGos& entry : sttEnableDisableGos) {
        // Caught per entry, so one that throws does not keep the later ones from being applied.
        try {
            ApplyEnableDisableGo(entry, false);
        } catch (const std::exception& error) {
            engine::Log::Debugf("EnableDisableGos: {}", error.what());
        }
    }
}

} // namespace KorvelScripts
