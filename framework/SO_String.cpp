/*
 * Keeps a text in memory and copies it to or from the save store only on request, so a reset lasts
 * only once FncSaveData follows.
 */
#include "framework/SO_String.h"

#include "engine/assets/AssetReader.h"
#include "engine/storage/SaveGame.h"

namespace KorvelScripts {

void SO_String::FncLoadData() {
    // `startValue` plays no part in a load.
    Value = engine::SaveGame::Load<std::string>(name(), std::string());
}

void SO_String::FncSaveData() {
    engine::SaveGame::Save(name(), Value);
}

void SO_String::FncResetData() {
    Value = startValue;
}

void SO_String::Read(engine::AssetReader& in) {
    in.Field("Value", Value);
    in.Field("startValue", startValue);
}

} // namespace KorvelScripts
