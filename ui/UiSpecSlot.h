#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace KorvelScripts {

// One slot of a stat row: an empty frame and the filled mark over it.
class UiSpecSlot : public engine::Behaviour {
public:
    engine::Ref<engine::Image> ImgEmpty;
    engine::Ref<engine::Image> ImgFilled;

    // Shows or hides the filled mark.
    void FncFill(bool isOn);
};

} // namespace KorvelScripts
