#pragma once

#include "engine/core/Behaviour.h"

// The rig's weapon switcher between its primary gun and the rewarded crossbow.
class GunHanddle : public engine::Behaviour {
public:
    // Index of the gun in use: 0 the primary gun, 1 the crossbow.
    int GunIndex = 0;

    // Switches the rig to the crossbow.
    void SwitchToCrossBow() { GunIndex = 1; }
    // Switches the rig back to its primary gun.
    void SwitchToGun() { GunIndex = 0; }
};
