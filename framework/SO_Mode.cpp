/*
 * Keeps a mode's progress in one record that is loaded, saved and reset whole, and bounds the
 * passed count and the selected index by the size of the level list. Loading and resetting replace
 * the record alone; SelectedSoLevel follows the index when SetSelectedLevelIndex runs.
 */
#include "framework/SO_Mode.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveGame.h"
#include "framework/SO_Level.h"

#include <algorithm>

namespace KorvelScripts {

void SO_Mode::ClsSavedData::Write(engine::RecordWriter& out) const {
    out.Field("IsUnlocked", IsUnlocked);
    out.Field("UnlockedFromGameStart", UnlockedFromGameStart);
    out.Field("LevelsPassed", LevelsPassed);
    out.Field("SelectedLevelIndex", SelectedLevelIndex);
}

bool SO_Mode::AreLevelsCompleted() const {
    // With 5 levels this needs 5 passed; an empty list counts as completed at 0 passed.
    return SavedData.LevelsPassed >= static_cast<int>(SoLevels.size());
}

void SO_Mode::SetLevelsPassed(int value) {
    SavedData.LevelsPassed = std::clamp(value, 0, static_cast<int>(SoLevels.size()));
}

void SO_Mode::SetSelectedLevelIndex(int value) {
    // The clamp below needs at least one level: an empty list would give it an upper bound of -1,
    // under its lower bound of 0.
    if (SoLevels.empty()) {
        engine::Log::Warningf("mode '{}' has no levels to select", name());
        SavedData.SelectedLevelIndex = 0;
        SelectedSoLevel = nullptr;
        return;
    }
    // With 5 levels, 7 becomes 4 and -2 becomes 0, so the lookup stays in range.
    SavedData.SelectedLevelIndex = std::clamp(value, 0, static_cast<int>(SoLevels.size()) - 1);
    SelectedSoLevel = SoLevels.at(static_cast<std::size_t>(SavedData.SelectedLevelIndex));
}

void SO_Mode::FncLoadData() {
    SavedData = engine::SaveGame::Load<ClsSavedData>(key, ClsSavedData{});
}

void SO_Mode::FncSaveData() {
    engine::SaveGame::Save(key, SavedData);
}

void SO_Mode::FncResetData() {
    SavedData = ClsSavedData{};
}

void SO_Mode::Read(engine::AssetReader& in) {
    in.Field("Name", Name);
    in.Field("EventLog", EventLog);
    in.Field("CanPlayerMove", CanPlayerMove);
    in.Field("SelectedSoLevel", SelectedSoLevel);
    in.Field("SoLevels", SoLevels);
    in.Field("key", key);
    in.Field("SavedData", SavedData);
}

} // namespace KorvelScripts
