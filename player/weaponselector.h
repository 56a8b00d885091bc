#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The machine-gun rig's weapon models and their reserve rounds: the selected model shows half a
// second after the rig starts.
class weaponselector : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> Weapons;
    // Reserve rounds per weapon, in the order of `Weapons`.
    std::vector<int> WeaponsAmmo;
    // Rounds in the selected weapon's magazine, written each frame by the machine gun.
    int currentammo = 10;
    engine::Ref<engine::GameObject> AIM;
    int currentweapon = 0;

    void Awake() override;
    void Start() override;

    // Adds `amountAmmo` to the selected weapon's reserve.
    void InitCurrentWeaponAmmo(int amountAmmo);
    // Sets the selected weapon's reserve.
    void UpdateCurrentWeaponAmmo(int amountAmmo);
    // After 0.5 s shows weapon `index` and tells it "doNormal".
    engine::Routine selectWeapon(int index);
    void showAIM(bool show);

private:
    void SizeAmmo();
};
