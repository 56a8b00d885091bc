/*
 * Disables the component in Awake unless this is a debug build.
 */
#include "framework/DeveloperTest.h"

#include "engine/core/Log.h"

namespace KorvelScripts {

void DeveloperTest::Awake() {
    if (!engine::Log::isDebugBuild()) {
        SetEnabled(false);
    }
}

} // namespace KorvelScripts
