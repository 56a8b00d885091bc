#pragma once

#include "ui/ModesToLoad.h"

namespace KorvelScripts {
class SO_MainManager;
class UiGamePlay;
} // namespace KorvelScripts

namespace hunt::content::scenes {

// The screens of the level flow that are not the HUD itself, each its own canvas handed to the
// screen controller: pause, the short pass and fail banners, the offline prompt, the rate-us prompt
// and the loading cover.
class HudPanels {
public:
    // Pause with resume, restart and home.
    static void BuildPause(KorvelScripts::UiGamePlay& hud);
    // The banners shown in the gameplay scene before the result scene.
    static void BuildPrePanels(KorvelScripts::UiGamePlay& hud);
    // The prompt of a mission that needs the internet while the device is offline.
    static void BuildEnableWifi(KorvelScripts::UiGamePlay& hud);
    // Asks for a rating of the game.
    static void BuildRateUs(KorvelScripts::UiGamePlay& hud);
    // Covers the screen while the next scene loads.
    static void BuildLoading(KorvelScripts::UiGamePlay& hud);
    // The level sets by role, as the global state names them.
    static KorvelScripts::ModesToLoad ModesOf(const KorvelScripts::SO_MainManager& state);
};

} // namespace hunt::content::scenes
