#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Gun;
class machinegun;

// The player rig's root component: knows the rig's gun or machine gun.
class PlayerHandler : public engine::Behaviour {
public:
    // The rig's gun (sniper and shotgun rigs).
    engine::Ref<Gun> sGun;
    // The rig's machine gun (machine-gun rigs).
    engine::Ref<machinegun> MachineGun;

    // `sGun`, filled once with the first gun under the rig when empty.
    Gun* GetGunScript();
    // `MachineGun`, filled once with the first machine gun under the rig when empty.
    machinegun* GetMachineScript();
};
