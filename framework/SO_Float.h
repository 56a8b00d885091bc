#pragma once

#include "engine/assets/DataAsset.h"
#include "framework/FloatRange.h"

namespace KorvelScripts {

// One shared float setting (a volume in decibels, the look sensitivity), saved under the asset's
// own name and kept within its range when the player changes it.
class SO_Float : public engine::DataAsset {
public:
    // What a reset restores, and the value of a setting never saved.
    float startValue = 1.0f;
    // The current value.
    float Value = 1.0f;
    // The span a change may reach.
    FloatRange ValueRange;

    // `Value` = `val` limited to `ValueRange` (the settings screen applies its sliders through it).
    void ChangeValue(float val);

    // Loads `Value` from the store; a value never saved loads as `startValue`.
    void FncLoadData();
    // Saves `Value` under the asset's name.
    void FncSaveData();
    // `Value` back to `startValue`.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
