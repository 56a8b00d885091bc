#pragma once

#include "engine/assets/DataAsset.h"

namespace KorvelScripts {

// An animal type; during a level it also counts how many targets of its type are still to be
// hunted (run state: never saved, kept between levels until the next level sets it).
class SO_Animal : public engine::DataAsset {
public:
    // Start health the designer noted for the type.
    float TotalStartHealth = 100.0f;
    // Reward the designer noted for the type.
    int Reward = 10;
    // Targets of this type still to be hunted in the running level.
    int TargetCount = 0;

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
