#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
} // namespace engine

namespace KorvelScripts {

class UiWeaponStore;

// A skin tile of the store: a click previews its skin on the weapon shown.
class BtnSelectSkin : public engine::Behaviour {
public:
    // The skin index is the tile's position among its siblings, else `skinIndex`.
    bool useChildIndex = true;
    int skinIndex = 0;
    engine::Ref<engine::Image> imgWeapon;
    engine::Ref<engine::Image> imgSelectedGlow;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    engine::Ref<UiWeaponStore> sUiWeaponStore;

    void Awake() override;
    void Start() override;
    void PerformAction();
    // On with `sprite` (when there is one), else off.
    void SetButton(bool isOn, const engine::Sprite& sprite);
    void EnableCanvasGroup(bool isOn);
    void ChangeToSelected(bool isSelected);

private:
    void FillReferences();
};

} // namespace KorvelScripts
