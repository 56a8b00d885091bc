#pragma once

#include <functional>

namespace engine {
class GameObject;
class Material;
} // namespace engine

namespace KorvelScripts {
class SO_Weapon;
}

namespace hunt::content::prefabs {

// The name of the material the weapon models' wooden parts (stock, fore-end, pump) are drawn with until
// the weapon's own main material replaces it.
inline constexpr const char* kWoodMaterial = "Mat_Gun_Walnut";

// The main material (the one that carries the skin) of the first weapon of the set `weaponSet` that
// `matches` picks; null when there is none.
engine::Material* WeaponMainMaterial(const char* weaponSet,
                                     const std::function<bool(const KorvelScripts::SO_Weapon&)>& matches);

// Draws every part of `model` that uses the wood material with `main` instead, so the weapon's skin
// shows on it; nothing without a material.
void DressInWeaponMaterial(engine::GameObject* model, engine::Material* main);

} // namespace hunt::content::prefabs
