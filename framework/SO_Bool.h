#pragma once

#include "engine/assets/DataAsset.h"

namespace KorvelScripts {

// One shared on/off setting, saved under the asset's own name.
class SO_Bool : public engine::DataAsset {
public:
    // The current value.
    bool Value = false;
    // What a reset restores.
    bool startValue = false;

    // Loads `Value` from the store (false when never saved).
    void FncLoadData();
    // Saves `Value` under the asset's name.
    void FncSaveData();
    // `Value` back to `startValue`.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
