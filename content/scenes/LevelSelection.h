#pragma once

namespace engine {
class GameObject;
}

namespace hunt::content::scenes {

// Name of the level button template the level lists copy.
constexpr const char* kLevelButtonPrefab = "BtnLevel";

// Registers the level button template.
void RegisterLevelButtonPrefab();

// The mode and level selection of the main menu: a canvas of mode tiles (each unlocking by another
// mode's progress), one level list canvas per mode and the pro-hunt animal chain. `menu` is the main
// menu canvas it returns to; `store` the weapon store the continue buttons open. Returns the mode
// canvas (disabled until the play button opens it).
engine::GameObject* BuildLevelSelection(engine::GameObject* menu, engine::GameObject* store);

} // namespace hunt::content::scenes
