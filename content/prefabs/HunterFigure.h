#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace hunt::content::prefabs {

// The hunter as others see him, built from primitives: legs, jacket, head and cap, optionally with a
// weapon in his hands. The player's body after death and the briefing's showcase figures use it.
class HunterFigure {
public:
    // What he holds.
    enum class Weapon { None, Rifle, MachineGun };

    // Builds the figure, standing at its root's origin, under `parent`, in a jacket of `jacket`.
    static engine::GameObject* Build(const char* name, engine::Transform* parent, const char* jacket,
                                     Weapon weapon);
    // Puts `go` and everything under it on `layer`.
    static void SetLayerRecursively(engine::GameObject* go, int layer);
};

} // namespace hunt::content::prefabs
