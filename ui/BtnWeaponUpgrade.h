#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IEventSystemHandler.h"
#include "ui/UpgradeTypes.h"

namespace KorvelScripts {

class UiWeaponStore;

// A stat's upgrade button: a click prices the stat's next level in the store's upgrade panel.
class BtnWeaponUpgrade : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    UpgradeTypes UpgradeType = UpgradeTypes::None;
    engine::Ref<UiWeaponStore> sUiWeaponStore;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void PerformAction();
};

} // namespace KorvelScripts
