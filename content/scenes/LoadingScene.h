#pragma once

namespace hunt::content::scenes {

// Build index and name of the loading scene.
constexpr int kLoadingIndex = 2;
constexpr const char* kLoadingName = "Loading";

// Registers the loading scene (index 2): a plain loading screen whose scene loader opens the
// selected level's gameplay scene at once.
void RegisterLoadingScene();

} // namespace hunt::content::scenes
