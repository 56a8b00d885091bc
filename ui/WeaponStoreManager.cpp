/*
 * Builds a hidden model for each weapon of a set and shows one at a time. Start fills storeWeapons
 * in set order, then hands over to ChangeWeapon, which hides everything, moves the clamped index,
 * shows the model there and refreshes the navigation buttons. The index links the set to the
 * models, so both lists must keep the same order and length.
 */
#include "ui/WeaponStoreManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "ui/BtnWeapon.h"

#include <algorithm>

namespace KorvelScripts {
namespace {

// The button's interactable flag, and its image in the button's matching colour.
void SetNavigation(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Image>& image,
                   bool on) {
    engine::Button* b = button.get();
    // Without a button the image stays untouched too, since its colours come from the button.
    if (b == nullptr) {
        return;
    }
    b->SetInteractable(on);
    if (engine::Image* img = image.get()) {
        img->SetColor(on ? b->colors().normalColor : b->colors().disabledColor);
    }
}

} // namespace

void WeaponStoreManager::Start() {
    SO_Weapons* set = SoWeapons.get();
    if (set == nullptr) {
        return;
    }
    // Taken unchecked here; the ChangeWeapon(0) call at the end brings it into range, which needs
    // weaponsCount to be set by then.
    selectedWeaponId = set->PrimaryWeaponId();
    weaponsCount = static_cast<int>(set->SoWeapons.size());
    engine::Transform* spawn = WeaponSpawnPoint.get();
    storeWeapons.clear();
    for (const auto& weapon : set->SoWeapons) {
        engine::GameObject* model = nullptr;
        if (weapon && weapon->GoStoreWeapon) {
            model = spawn != nullptr ? Object::Instantiate(weapon->GoStoreWeapon, spawn->position(),
                                                           spawn->rotation(), spawn)
                                     : Object::Instantiate(weapon->GoStoreWeapon);
        }
        if (model != nullptr) {
            model->SetActive(false);
        }
        // Added even when null, so a weapon without a model keeps its place and later indexes
        // still match the set.
        storeWeapons.emplace_back(model);
    }
    ChangeWeapon(0);
}

void WeaponStoreManager::ChangeWeapon(int id) {
    HideAllWeapons();
    // Clears the mark on every tile; no tile is selected again here.
    for (const auto& tile : btnWeapons) {
        if (tile) {
            tile->FncDeselect();
        }
    }
    // With four weapons, stepping +1 from index 3 gives 4, which is clamped back to 3. The inner
    // max keeps the upper bound at 0 for an empty set, because std::clamp requires that it not be
    // below the lower one.
    selectedWeaponId = std::clamp(selectedWeaponId + id, 0, std::max(weaponsCount - 1, 0));
    // Fails for an empty set, where index 0 has no model.
    if (selectedWeaponId < static_cast<int>(storeWeapons.size())) {
        if (engine::GameObject* model = storeWeapons[static_cast<std::size_t>(selectedWeaponId)].get()) {
            model->SetActive(true);
        }
    }
    ChangeWeaponNavigationButtonStates();
}

// Switches off all models, not just the last one shown, so ChangeWeapon needs no record of the
// previous index.
void WeaponStoreManager::HideAllWeapons() {
    for (const auto& model : storeWeapons) {
        if (model) {
            model->SetActive(false);
        }
    }
}

void WeaponStoreManager::ChangeWeaponNavigationButtonStates() {
    if (selectedWeaponId <= 0) {
        SetNavigation(Buttons.PrevWeapon, Buttons.ImgPrevWeaponBtn, false);
    } else if (selectedWeaponId < weaponsCount - 1) {
        SetNavigation(Buttons.PrevWeapon, Buttons.ImgPrevWeaponBtn, true);
        SetNavigation(Buttons.NextWeapon, Buttons.ImgNextWeaponBtn, true);
    } else {
        SetNavigation(Buttons.NextWeapon, Buttons.ImgNextWeaponBtn, false);
    }
}

} // namespace KorvelScripts
