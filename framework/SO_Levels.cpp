/*
 * Tracks progress through an ordered list of missions and keeps it in the save store. The setters
 * clamp what they are given, while FncLoadData takes the stored numbers as they are, so code that
 * plays a mission gets its position from CheckedSelectedLevelIndex. SetSelectedLevelIndex moves
 * the index and SoLevel together. Read must come before a load, because the save identifiers start
 * with key.
 */
#include "framework/SO_Levels.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveGame.h"
#include "framework/InlineAssets.h"
#include "framework/SO_Level.h"

#include <fmt/format.h>

#include <algorithm>

namespace KorvelScripts {

void SO_Levels::SetLevelsPassed(int value) {
    // The upper bound is the size itself, since a count equal to it means all passed: with 5
    // missions, 7 becomes 5 and -1 becomes 0.
    levelsPassed = std::clamp(value, 0, static_cast<int>(SoLevels.size()));
}

void SO_Levels::SetSelectedLevelIndex(int value) {
    if (SoLevels.empty()) {
        engine::Log::Warningf("level set '{}' has no levels to select", name());
        selectedLevelIndex = 0;
        SoLevel = nullptr;
        return;
    }
    // The empty case has returned above; without that the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    selectedLevelIndex = std::clamp(value, 0, static_cast<int>(SoLevels.size()) - 1);
    SoLevel = SoLevels.at(static_cast<std::size_t>(selectedLevelIndex));
}

int SO_Levels::CheckedSelectedLevelIndex() {
    if (selectedLevelIndex >= 0 && selectedLevelIndex < static_cast<int>(SoLevels.size())) {
        return selectedLevelIndex;
    }
    engine::Log::Warningf("level set '{}': the saved mission index {} (\"{}selectedLevelIndex\") names no "
                          "mission of its {}; playing the first mission",
                          name(), selectedLevelIndex, key, SoLevels.size());
    // Also points SoLevel at the first mission. An empty set still returns 0, which names no
    // mission, so callers need a set that has some.
    SetSelectedLevelIndex(0);
    return selectedLevelIndex;
}

bool SO_Levels::AreLevelsCompleted() const {
    return levelsPassed >= static_cast<int>(SoLevels.size());
}

void SO_Levels::FncLoadData() {
    // Two sets with the same key would share one stored progress.
    isUnlocked = engine::SaveGame::Load<bool>(key + "isUnlocked", false);
    levelsPassed = engine::SaveGame::Load<int>(key + "levelsPassed", 0);
    selectedLevelIndex = engine::SaveGame::Load<int>(key + "selectedLevelIndex", 0);
}

void SO_Levels::FncSaveData() {
    engine::SaveGame::Save(key + "isUnlocked", isUnlocked);
    engine::SaveGame::Save(key + "levelsPassed", levelsPassed);
    engine::SaveGame::Save(key + "selectedLevelIndex", selectedLevelIndex);
}

void SO_Levels::FncResetData() {
    levelsPassed = 0;
    selectedLevelIndex = 0;
    isUnlocked = unlockedFromGameStart;
    // Only the global reset calls this, and it saves everything afterwards.
    engine::SaveGame::DeleteAll();
}

void SO_Levels::Read(engine::AssetReader& in) {
    in.Field("Name", Name);
    in.Field("EventLog", EventLog);
    in.Field("key", key);
    in.Field("CanPlayerZoom", CanPlayerZoom);
    in.Field("CanPlayerMove", CanPlayerMove);
    in.Field("MachineGunPlayer", MachineGunPlayer);
    // The missions first, so that the current level may name one of the inline rows.
    ReadInlineAssets<SO_Level>(in, "SoLevels", SoLevels,
                               [this](std::size_t i) { return fmt::format("{}_{:02}", name(), i + 1); });
    if (SoLevels.empty()) {
        in.Error("SoLevels", "the set holds no missions, so none of its levels can be played");
    }
    in.Field("SoLevel", SoLevel);
    if (!in.Has("SoLevel") && !SoLevels.empty()) {
        // A set whose file names no current level starts on its first mission.
        SoLevel = SoLevels.front();
    }
    in.Field("isUnlocked", isUnlocked);
    in.Field("unlockedFromGameStart", unlockedFromGameStart);
    in.Field("levelsPassed", levelsPassed);
    in.Field("selectedLevelIndex", selectedLevelIndex);
}

} // namespace KorvelScripts
