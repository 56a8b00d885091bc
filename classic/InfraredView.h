#pragma once

#include <vector>

class LevelManager;

namespace engine {
class Transform;
}

// The classic hunt's infrared look: the mission's display objects under its level object.
class InfraredView {
public:
    // The infrared button: flips the view on or off.
    static void Toggle(LevelManager& manager);
    // Switches the running mission's display objects on or off.
    static void SwitchDisplays(LevelManager& manager, bool on);
    // The skin objects (first child of each animal slot) of the missions that swap skins.
    static std::vector<engine::Transform*> SkinnedSlots(LevelManager& manager);
};
