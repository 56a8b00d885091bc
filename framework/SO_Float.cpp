/*
 * Only ChangeValue limits the setting to its range; loading, resetting and reading assign the
 * value as it comes.
 */
#include "framework/SO_Float.h"

#include "engine/assets/AssetReader.h"
#include "engine/storage/SaveGame.h"

namespace KorvelScripts {

void SO_Float::ChangeValue(float val) {
    Value = ValueRange.Clamp(val);
}

void SO_Float::FncLoadData() {
    // startValue is the fallback, so the asset must have been read before the load.
    Value = engine::SaveGame::Load<float>(name(), startValue);
}

void SO_Float::FncSaveData() {
    engine::SaveGame::Save(name(), Value);
}

void SO_Float::FncResetData() {
    Value = startValue;
}

void SO_Float::Read(engine::AssetReader& in) {
    in.Field("startValue", startValue);
    in.Field("Value", Value);
    in.Field("ValueRange", ValueRange);
}

} // namespace KorvelScripts
