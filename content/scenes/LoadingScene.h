#pragma once

namespace hunt::content::scenes {

// Build index and name of the loading scene.
constexpr int kLoadingIndex = 2;
constexpr const char* kLoadingName = "Loading";

// Registers the loading scene: a progress bar with its percentage and an "an ad may appear" line,
// driven by a scene loader that shows its ads and then opens the selected level's gameplay scene.
void RegisterLoadingScene();

} // namespace hunt::content::scenes
