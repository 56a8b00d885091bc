#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace KorvelScripts {

class UiWeaponStore;

// A weapon tile of the store: its position among its siblings is its weapon's index; a click shows
// that weapon, and the shown weapon's tile grows and glows.
class BtnWeapon : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::RectTransform> myRT;
    engine::Ref<engine::Image> myImage;
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Image> imgWeapon;
    bool replaceSprite = false;
    engine::Sprite sprNormal;
    engine::Sprite sprSelected;
    bool showSelectionGlow = true;
    engine::Ref<engine::Image> imgSelectedGlow;
    bool changeScale = true;
    engine::Vector3 sclNormal{1.0f, 1.0f, 1.0f};
    engine::Vector3 sclSelected{1.2f, 1.2f, 1.2f};
    bool selected = false;
    engine::Ref<UiWeaponStore> sUiWeaponStore;

    void Awake() override;
    void Start() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The button sound, then the store shows this tile's weapon.
    void PerformAction();
    void FncSelect();
    void FncDeselect();
    // Designer command "Get Inspector Data": own rectangle and image, child 0 and child 1 images.
    void GetInspectorData();
};

} // namespace KorvelScripts
