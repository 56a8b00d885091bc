/*
 * Moves one bool between memory, the save store and its reset value; a reset changes memory only,
 * so it lasts only if FncSaveData runs afterwards.
 */
#include "framework/SO_Bool.h"

#include "engine/assets/AssetReader.h"
#include "engine/storage/SaveGame.h"

namespace KorvelScripts {

void SO_Bool::FncLoadData() {
    Value = engine::SaveGame::Load<bool>(name(), false);
}

void SO_Bool::FncSaveData() {
    engine::SaveGame::Save(name(), Value);
}

void SO_Bool::FncResetData() {
    Value = startValue;
}

void SO_Bool::Read(engine::AssetReader& in) {
    in.Field("Value", Value);
    in.Field("startValue", startValue);
}

} // namespace KorvelScripts
