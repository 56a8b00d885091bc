#pragma once

namespace engine {
class GameObject;
}

namespace hunt::content::scenes {

// The place the weapon store opens in the main menu: the level lists' continue buttons and the
// menu's weapons button switch on the canvas returned here. Until the store itself is built it is a
// panel that names the chosen mission and starts it (through the loading scene) or goes back.
engine::GameObject* BuildWeaponStoreHook();

} // namespace hunt::content::scenes
