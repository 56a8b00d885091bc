#pragma once

namespace hunt::content {

// Registers the class names of the framework's data assets (and of the engine's assets that the
// game's files name), so files that say their "class" load as the right type. Call once per engine.
void RegisterFrameworkAssetTypes();

} // namespace hunt::content
