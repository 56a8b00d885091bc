/*
 * Keeps the progress of a list of modes as one record, stored and fetched whole under the list's
 * key. Load, save and reset touch that record alone and leave SelectedSoMode and the modes
 * themselves as they are.
 */
#include "framework/SO_Modes.h"

#include "engine/assets/AssetReader.h"
#include "engine/storage/SaveGame.h"
#include "framework/SO_Mode.h"

namespace KorvelScripts {

// Each name must match the one in ClsSavedData::Read.
void SO_Modes::ClsSavedData::Write(engine::RecordWriter& out) const {
    out.Field("IsUnlocked", IsUnlocked);
    out.Field("UnlockedFromGameStart", UnlockedFromGameStart);
    out.Field("ModesPassed", ModesPassed);
    out.Field("SelectedModeIndex", SelectedModeIndex);
}

void SO_Modes::FncLoadData() {
    SavedData = engine::SaveGame::Load<ClsSavedData>(key, ClsSavedData{});
}

void SO_Modes::FncSaveData() {
    engine::SaveGame::Save(key, SavedData);
}

void SO_Modes::FncResetData() {
    SavedData = ClsSavedData{};
}

void SO_Modes::Read(engine::AssetReader& in) {
    in.Field("SelectedSoMode", SelectedSoMode);
    in.Field("SoModes", SoModes);
    in.Field("key", key);
    in.Field("SavedData", SavedData);
}

} // namespace KorvelScripts
