/*
 * Reads the low-end flag once in Start, so a flag raised later leaves the quality unchanged.
 */
#include "framework/SetQuality.h"

#include "engine/platform/QualitySettings.h"
#include "services/AdsManager.h"

namespace KorvelScripts {

void SetQuality::Start() {
    if (AdsManager::isLowEndDevice) {
        engine::QualitySettings::SetQualityLevel(0, true);
    }
}

} // namespace KorvelScripts
