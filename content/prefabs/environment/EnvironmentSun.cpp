/*
 * Lights an environment to suit the selected level's map. Start asks SelectedMapIsNight for the
 * time of day and passes the answer to ApplyDayTime, which writes the matching colour and
 * intensity to the Light on the same object.
 */
#include "content/prefabs/environment/EnvironmentSun.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"

#include <exception>

namespace hunt::content::prefabs {

void EnvironmentSun::ApplyDayTime(bool night) {
    engine::Light* light = GetComponent<engine::Light>();
    if (light == nullptr) {
        engine::Log::Warningf("EnvironmentSun '{}' has no light to set", name());
        return;
    }
    light->SetColor(night ? nightColor : dayColor);
    light->SetIntensity(night ? nightIntensity : dayIntensity);
}

// Day is the fallback: a missing manager returns false at once, and a std::exception thrown while
// reading the selection returns false after an info line in the log.
bool EnvironmentSun::SelectedMapIsNight() {
    try {
        KorvelScripts::SO_MainManager* mainManager = KorvelScripts::SO_MainManager::Instance();
        if (mainManager == nullptr) {
            return false;
        }
        return mainManager->SelectedSoLevel()->SoMapSettings->DayTime == KorvelScripts::EnumDayTimes::Night;
    } catch (const std::exception& error) {
        // Menus and previews have no level selected: they see the map by day.
        engine::Log::Infof("EnvironmentSun: no selected map ({}); lighting it by day", error.what());
        return false;
    }
}

void EnvironmentSun::Start() {
    ApplyDayTime(SelectedMapIsNight());
}

} // namespace hunt::content::prefabs
