#pragma once

namespace hunt::content::scenes {

// Build index and name of the first scene.
constexpr int kSplashIndex = 0;
constexpr const char* kSplashName = "Splash";

// Registers the first scene of the build list (index 0, "Splash"): the ad, probe and consent services
// (BuildServiceObjects), the saved progress's manager (which loads the saves), and the splash screen with its
// two panels, the fade to black, the "an ad may appear" notice, the hidden skip button and progress bar and
// the loading spinner. After the panels it loads the main menu.
void RegisterStartScene();

} // namespace hunt::content::scenes
