#pragma once

namespace hunt::content::scenes {

// Build index and name of the main menu.
constexpr int kMainMenuIndex = 1;
constexpr const char* kMainMenuName = "MainMenu";

// Registers the main menu (index 1): the coins, single play or duel, the play button into the mode
// and level selection, the weapon store's place, settings, the leaderboard canvas, the daily prize
// window, the external pages and the quit dialog.
void RegisterMainMenuScene();

} // namespace hunt::content::scenes
