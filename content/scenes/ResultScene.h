#pragma once

namespace hunt::content::scenes {

// Build index and name of the result scene.
constexpr int kResultIndex = 6;
constexpr const char* kResultName = "UILevelComplete";

// Registers the result scene: the pass panel with its three reward rows, stars and buttons (next
// mission, restart, home, double reward, rating), the fail panel (restart, home), the rate-us prompt
// and the loading cover, run by the screen controller from the level's recorded result.
void RegisterResultScene();

} // namespace hunt::content::scenes
