/*
 * Handles one skin tile: a click clears the other tiles' selection, passes the skin index to the
 * store and lights this tile's glow. The store sets a tile's picture through SetButton, which also
 * hides a tile without one.
 */
#include "ui/BtnSelectSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/WeakCall.h"
#include "ui/ButtonSound.h"
#include "ui/UiWeaponStore.h"

namespace KorvelScripts {

void BtnSelectSkin::FillReferences() {
    if (!myButton) {
        myButton = gameObject()->GetComponent<engine::Button>();
    }
    if (!myCanvasGroup) {
        myCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    }
    if (!sUiWeaponStore) {
        sUiWeaponStore = GetComponentInParent<UiWeaponStore>(true);
    }
}

void BtnSelectSkin::Awake() {
    FillReferences();
}

void BtnSelectSkin::Start() {
    // Fills only references that are still unset, so repeating it after Awake is harmless.
    FillReferences();
    if (myButton) {
        myButton->onClick().AddListener(WeakCall(this, &BtnSelectSkin::PerformAction));
    }
}

void BtnSelectSkin::PerformAction() {
    const int index = useChildIndex ? transform()->GetSiblingIndex() : skinIndex;
    if (sUiWeaponStore) {
        sUiWeaponStore->DeselectAllSkinButtons();
        sUiWeaponStore->ChangeSkinOfWeaponMesh(index);
    }
    PlayButtonSound();
    // Comes after the store has deselected the tiles, so this glow is not cleared with theirs.
    ChangeToSelected(true);
}

void BtnSelectSkin::SetButton(bool isOn, const engine::Sprite& sprite) {
    // A missing sprite hides the tile even when isOn is true.
    if (isOn && sprite) {
        EnableCanvasGroup(true);
        if (imgWeapon) {
            imgWeapon->SetSprite(sprite);
        }
    } else {
        EnableCanvasGroup(false);
    }
}

void BtnSelectSkin::EnableCanvasGroup(bool isOn) {
    if (!myCanvasGroup) {
        return;
    }
    // The object stays active while hidden; turning off ray blocking keeps the invisible tile from
    // catching clicks.
    myCanvasGroup->SetAlpha(isOn ? 1.0f : 0.0f);
    myCanvasGroup->SetInteractable(isOn);
    myCanvasGroup->SetBlocksRaycasts(isOn);
}

void BtnSelectSkin::ChangeToSelected(bool isSelected) {
    if (imgSelectedGlow) {
        imgSelectedGlow->SetEnabled(isSelected);
    }
}

} // namespace KorvelScripts
