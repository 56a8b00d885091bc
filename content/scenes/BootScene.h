#pragma once

namespace hunt::content::scenes {

// The first scene of the build list until the game's own scenes take its place.
void RegisterBootScene();

} // namespace hunt::content::scenes
