/*
 * Uses a tile's place among its siblings as its weapon index, at start to pick the picture and on
 * a click to tell the store which weapon to show. A click plays the sound and calls the store, and
 * leaves the tile's own look alone. The look changes through FncSelect and FncDeselect, which undo
 * each other's scale, sprite and glow. Reordering the tiles in the hierarchy therefore changes
 * which weapon each one stands for.
 */
#include "ui/BtnWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapons.h"
#include "ui/ButtonSound.h"
#include "ui/UiWeaponStore.h"

namespace KorvelScripts {
namespace {

engine::Image* ChildImage(engine::Transform* transform, int index) {
    // The count is tested before the child is requested, so a tile with too few children yields
    // null.
    engine::Transform* child = index < transform->childCount() ? transform->GetChild(index) : nullptr;
    return child != nullptr ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void BtnWeapon::Awake() {
    if (!myRT) {
        myRT = engine::RectTransform::Of(gameObject());
    }
    if (!myImage) {
        myImage = gameObject()->GetComponent<engine::Image>();
    }
}

void BtnWeapon::Start() {
    SO_MainManager* state = SO_MainManager::Instance();
    SO_Weapons* set = state != nullptr ? state->SOs.Weapons.get() : nullptr;
    const int index = transform()->GetSiblingIndex();
    // Tiles past the end of the weapon list stop here: with 5 weapons, the tile at index 5 keeps
    // its picture and does not look up a store.
    if (set == nullptr || index >= static_cast<int>(set->SoWeapons.size())) {
        return;
    }
    if (!sUiWeaponStore) {
        sUiWeaponStore = GetComponentInParent<UiWeaponStore>(true);
    }
    SO_Weapon* weapon = set->SoWeapons[static_cast<std::size_t>(index)].get();
    // The picture comes from the first skin, so the list must be known to be non-empty before
    // element 0 is read.
    if (weapon != nullptr && !weapon->SoSkins.empty() && weapon->SoSkins[0] && imgWeapon) {
        imgWeapon->SetSprite(weapon->SoSkins[0]->SkinButton);
    }
}

void BtnWeapon::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    PerformAction();
}

void BtnWeapon::PerformAction() {
    if (!enabled()) {
        return;
    }
    PlayButtonSound();
    if (sUiWeaponStore) {
        sUiWeaponStore->BtnChangeWeaponTo(transform()->GetSiblingIndex());
    }
}

void BtnWeapon::FncSelect() {
    if (changeScale) {
        transform()->SetLocalScale(sclSelected);
    }
    if (replaceSprite && myImage) {
        myImage->SetSprite(sprSelected);
    }
    if (imgSelectedGlow) {
        // With showSelectionGlow off, selecting a tile switches the glow image off.
        imgSelectedGlow->SetEnabled(showSelectionGlow);
    }
    selected = true;
}

void BtnWeapon::FncDeselect() {
    if (changeScale) {
        transform()->SetLocalScale(sclNormal);
    }
    if (replaceSprite && myImage) {
        myImage->SetSprite(sprNormal);
    }
    if (imgSelectedGlow) {
        imgSelectedGlow->SetEnabled(false);
    }
    selected = false;
}

void BtnWeapon::GetInspectorData() {
    myRT = engine::RectTransform::Of(gameObject());
    myImage = gameObject()->GetComponent<engine::Image>();
    imgBg = ChildImage(transform(), 0);
    imgWeapon = ChildImage(transform(), 1);
}

} // namespace KorvelScripts
