#pragma once

#include "engine/assets/DataAsset.h"

namespace KorvelScripts {

// One shared whole-number setting or tunable (graphics quality, the global rewards), saved under
// the asset's own name.
class SO_Int : public engine::DataAsset {
public:
    // The current value.
    int Value = 1;
    // What a reset restores.
    int startValue = 1;

    // Loads `Value` from the store; a value never saved loads as 1, whatever the start value.
    void FncLoadData();
    // Saves `Value` under the asset's name.
    void FncSaveData();
    // `Value` back to `startValue`.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
