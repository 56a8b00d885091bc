#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace KorvelScripts {

class SO_Weapons;

// A three-image stat bar: the current, target and top fills, each set straight from a number.
class UiBarWeaponStats : public engine::Behaviour {
public:
    // Read by nothing.
    engine::Ref<SO_Weapons> soWeapons;
    engine::Ref<engine::Image> imgCurrentSpec;
    engine::Ref<engine::Image> imgTargetSpec;
    engine::Ref<engine::Image> imgMaxSpec;

    // The three fills become the three numbers as they are (an image keeps its fill within 0..1).
    void FncEnable(int currentSpec, int targetSpec, int maxSpec);
    // Designer command "Get Inspector Data": the images of the children "Img_CurrentSpec",
    // "Img_TargetSpec" and "Img_MaxSpec".
    void GetInspectorData();
};

} // namespace KorvelScripts
