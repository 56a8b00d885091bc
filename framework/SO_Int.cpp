/*
 * Moves one int between memory and the save store; a reset changes memory only and needs a later
 * FncSaveData to last.
 */
#include "framework/SO_Int.h"

#include "engine/assets/AssetReader.h"
#include "engine/storage/SaveGame.h"

namespace KorvelScripts {

void SO_Int::FncLoadData() {
    Value = engine::SaveGame::Load<int>(name(), 1);
}

void SO_Int::FncSaveData() {
    engine::SaveGame::Save(name(), Value);
}

void SO_Int::FncResetData() {
    Value = startValue;
}

void SO_Int::Read(engine::AssetReader& in) {
    in.Field("Value", Value);
    in.Field("startValue", startValue);
}

} // namespace KorvelScripts
