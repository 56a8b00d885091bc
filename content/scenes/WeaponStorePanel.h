#pragma once

namespace engine {
class GameObject;
}

namespace hunt::content::scenes {

// The weapon store the menu's weapons button and the level lists' continue buttons open: the
// category buttons, the weapon tiles, the turning preview, skins, specs with their upgrades, the
// purchase dialogs, and the "Hunt!" button that starts the chosen mission through the loading
// scene. Returns the store's canvas (switched off).
engine::GameObject* BuildWeaponStore();

} // namespace hunt::content::scenes
