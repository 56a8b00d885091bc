/*
 * Forwards a scene event to the assigned pool; with none assigned it logs a warning and starts
 * nothing.
 */
#include "framework/PoolHandler.h"

#include "engine/core/Log.h"
#include "framework/SO_PoolObject.h"

namespace KorvelScripts {

void PoolHandler::SpawnGos() {
    if (!SoPoolObject) {
        engine::Log::Warningf("PoolHandler '{}' has no pool", name());
        return;
    }
    SoPoolObject->FncStartPool(transform());
}

} // namespace KorvelScripts
