/*
 * Hands the button's UpgradeType to the weapon store on a click, after the button sound. Start
 * takes the store from the root object unless one is already set; without a store a click only
 * makes the sound.
 */
#include "ui/BtnWeaponUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/ButtonSound.h"
#include "ui/UiWeaponStore.h"

namespace KorvelScripts {

void BtnWeaponUpgrade::Start() {
    if (!sUiWeaponStore) {
        sUiWeaponStore = transform()->root()->gameObject()->GetComponent<UiWeaponStore>();
    }
}

void BtnWeaponUpgrade::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    PerformAction();
}

void BtnWeaponUpgrade::PerformAction() {
    PlayButtonSound();
    if (sUiWeaponStore) {
        sUiWeaponStore->BtnShowBuyWeaponUpgradePnl(UpgradeType);
    }
}

} // namespace KorvelScripts
