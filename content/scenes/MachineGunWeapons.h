#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {
class SO_Weapons;
}

namespace hunt::content::scenes {

// The name of the machine-gun weapon set's data asset.
inline constexpr const char* kMachineGunWeapons = "SO_Weapons_MachineGuns";

// A gameplay scene that plays a machine-gun level set arms it with the machine guns: from the
// scene's creation the global state's weapon set in use is the machine-gun set, so the spawner, the
// rewarded skins and the skin colours follow it; when the scene goes, the set the player had chosen
// in the store is in use again.
class MachineGunWeapons : public engine::Behaviour {
public:
    // Puts `machineGuns` in use and keeps the set it replaces.
    void Arm(KorvelScripts::SO_Weapons* machineGuns);
    void OnDestroy() override;

private:
    engine::Ref<KorvelScripts::SO_Weapons> chosen_;
    engine::Ref<KorvelScripts::SO_Weapons> machineGuns_;
};

} // namespace hunt::content::scenes
