#pragma once

namespace hunt::content::scenes {

// Registers the first scene of the build list (index 0, "Splash"): it carries the ad, probe and
// consent services (BuildServiceObjects), loads the saved progress,
// selects the first Club Hunt mission when no level set is selected yet and opens the gameplay scene
// of the selected level's map. It stands in for the splash screen and the menus until they exist.
void RegisterStartScene();

} // namespace hunt::content::scenes
