#pragma once

namespace hunt::content {

// Registers the game's data asset classes, prefabs and the scenes of the build list with the
// current engine. Call once per engine, before loading the first scene.
void RegisterAll();

} // namespace hunt::content
