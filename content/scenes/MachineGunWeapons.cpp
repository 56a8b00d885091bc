#include "content/scenes/MachineGunWeapons.h"

#include "framework/SO_MainManager.h"
#include "framework/SO_Weapons.h"

namespace hunt::content::scenes {

void MachineGunWeapons::Arm(KorvelScripts::SO_Weapons* machineGuns) {
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    if (state == nullptr || machineGuns == nullptr) {
        return;
    }
    // Back to back machine-gun levels: the rifles are the set to go back to.
    chosen_ =
        state->SOs.Weapons.get() != machineGuns ? state->SOs.Weapons : state->SoWeaponsCollection.Snipers;
    machineGuns_ = machineGuns;
    state->SetSoWeapons(machineGuns);
}

void MachineGunWeapons::OnDestroy() {
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    // A set chosen meanwhile (the end of the machine-gun levels picks the rifles) stays.
    if (state != nullptr && chosen_ && state->SOs.Weapons.get() == machineGuns_.get()) {
        state->SetSoWeapons(chosen_.get());
    }
}

} // namespace hunt::content::scenes
