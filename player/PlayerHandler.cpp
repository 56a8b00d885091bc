#include "player/PlayerHandler.h"

#include "player/Gun.h"
#include "player/machinegun.h"

Gun* PlayerHandler::GetGunScript() {
    if (!sGun) {
        sGun = GetComponentInChildren<Gun>();
    }
    return sGun.get();
}

machinegun* PlayerHandler::GetMachineScript() {
    if (!MachineGun) {
        MachineGun = GetComponentInChildren<machinegun>();
    }
    return MachineGun.get();
}
