/*
 * Keeps one float that is loaded, saved and reset on request, beside descriptive fields that come
 * only from the asset.
 */
#include "framework/SO_Value.h"

#include "engine/assets/AssetReader.h"
#include "engine/storage/SaveGame.h"

namespace KorvelScripts {

void SO_Value::FncLoadData() {
    Value = engine::SaveGame::Load<float>(name(), 1.0f);
}

void SO_Value::FncSaveData() {
    engine::SaveGame::Save(name(), Value);
}

// Changes memory only; the stored value stays until FncSaveData runs.
void SO_Value::FncResetData() {
    Value = 1.0f;
}

// Every typed field is read, whatever `EnmValueType` says.
void SO_Value::Read(engine::AssetReader& in) {
    in.Field("EnmValueType", EnmValueType);
    in.Field("MinValue", MinValue);
    in.Field("MaxValue", MaxValue);
    in.Field("ValueRange", ValueRange);
    in.Field("Value", Value);
    in.Field("ValueBool", ValueBool);
    in.Field("ValueInt", ValueInt);
    in.Field("ValueFloat", ValueFloat);
    in.Field("ValueString", ValueString);
}

} // namespace KorvelScripts
