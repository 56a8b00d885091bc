#pragma once

#include "engine/assets/DataAsset.h"

#include <string>

namespace KorvelScripts {

// One shared text setting, saved under the asset's own name.
class SO_String : public engine::DataAsset {
public:
    // The current value.
    std::string Value;
    // What a reset restores.
    std::string startValue;

    // Loads `Value` from the store (empty when never saved).
    void FncLoadData();
    // Saves `Value` under the asset's name.
    void FncSaveData();
    // `Value` back to `startValue`.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
