/*
 * Hides each assigned weapon model in Awake, then Start launches a coroutine that reveals the
 * current one, so the models are already hidden when its wait begins. The reserve counts are
 * indexed by currentweapon, and SizeAmmo fills them with one zero per weapon only while the list
 * is empty.
 */
#include "player/weaponselector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void weaponselector::SizeAmmo() {
    if (WeaponsAmmo.empty()) {
        WeaponsAmmo.assign(Weapons.size(), 0);
    }
}

void weaponselector::Awake() {
    for (const auto& weapon : Weapons) {
        if (weapon) {
            weapon->gameObject()->SetActive(false);
        }
    }
    currentweapon = 0;
    SizeAmmo();
}

void weaponselector::Start() {
    StartCoroutine(selectWeapon(currentweapon));
}

void weaponselector::InitCurrentWeaponAmmo(int amountAmmo) {
    SizeAmmo();
    WeaponsAmmo.at(static_cast<std::size_t>(currentweapon)) += amountAmmo;
}

void weaponselector::UpdateCurrentWeaponAmmo(int amountAmmo) {
    // The list is not sized here, so it must already have an entry for currentweapon; otherwise
    // at() throws std::out_of_range.
    WeaponsAmmo.at(static_cast<std::size_t>(currentweapon)) = amountAmmo;
}

engine::Routine weaponselector::selectWeapon(int index) {
    co_await engine::Wait(0.5f);
    engine::GameObject* weapon = Weapons.at(static_cast<std::size_t>(index))->gameObject();
    weapon->SetActive(true);
    weapon->BroadcastMessage("doNormal", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void weaponselector::showAIM(bool show) {
    AIM->SetActive(show);
}
