#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "framework/FloatRange.h"

#include <string>

namespace KorvelScripts {

// Which typed field of a general value asset the editor shows.
enum class EnumValueTypes { None = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

// A general value asset; only its float `Value` is saved, under the asset's own name.
class SO_Value : public engine::DataAsset {
public:
    // The kind of value the designer meant.
    EnumValueTypes EnmValueType = EnumValueTypes::None;
    // Lower bound the designer noted.
    float MinValue = 1.0f;
    // Upper bound the designer noted.
    float MaxValue = 5.0f;
    // The span as a min-max slider.
    FloatRange ValueRange;
    // The saved value.
    float Value = 1.0f;
    // The typed fields; only the one matching `EnmValueType` is shown to the designer.
    bool ValueBool = false;
    int ValueInt = 1;
    float ValueFloat = 1.0f;
    std::string ValueString;

    // Whether the value is of that kind (the editor's show conditions).
    bool IsValueTypeBool() const { return EnmValueType == EnumValueTypes::Bool; }
    bool IsValueTypeInt() const { return EnmValueType == EnumValueTypes::Int; }
    bool IsValueTypeFloat() const { return EnmValueType == EnumValueTypes::Float; }
    bool IsValueTypeString() const { return EnmValueType == EnumValueTypes::String; }

    // Loads `Value` from the store (1 when never saved).
    void FncLoadData();
    // Saves `Value` under the asset's name.
    void FncSaveData();
    // `Value` back to 1.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts

template <>
struct engine::EnumNames<KorvelScripts::EnumValueTypes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"Bool", 1}, {"Int", 2}, {"Float", 3}, {"String", 4}};
    }
};
