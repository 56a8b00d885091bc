#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace KorvelScripts {

class CanvasGroupHandler;

// One stat's upgrade button: its price and the maxed-out sign that replaces it.
class UiUpgradeSpec : public engine::Behaviour {
public:
    engine::Ref<CanvasGroupHandler> CgBtnUpgrade;
    engine::Ref<CanvasGroupHandler> CgUpgradeMaxedOut;
    engine::Ref<engine::Text> TxtUpgradePrice;

    // Shows `price` as a whole number.
    void FncUpdatePrice(int price);
    // The button when not maxed out, the sign (and an empty price) when maxed out.
    void FncUpgradeMaxedOut(bool isMaxedOut);
};

} // namespace KorvelScripts
