#pragma once

namespace engine {
class GameObject;
}

namespace hunt::content::scenes {

// The browse-only weapon viewer: the models of the set in use in a window that a drag turns, stepped
// through with a previous and a next button; it buys and equips nothing. No screen of the game opens
// it; it builds into the scene that calls it and returns its canvas (switched on).
engine::GameObject* BuildWeaponBrowser();

} // namespace hunt::content::scenes
