#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/storage/RecordReader.h"
#include "engine/storage/RecordWriter.h"

#include <string>
#include <vector>

namespace KorvelScripts {

class SO_Level;

// An alternative level-set form that keeps its progress in one saved record; the running game
// plays `SO_Levels` instead.
class SO_Mode : public engine::DataAsset {
public:
    // The mode's saved progress, stored whole under `key`.
    struct ClsSavedData {
        bool IsUnlocked = false;
        bool UnlockedFromGameStart = false;
        int LevelsPassed = 0;
        int SelectedLevelIndex = 0;

        void Write(engine::RecordWriter& out) const;
        // Reads the fields from a save file or from the asset's own file.
        template <class Reader>
        void Read(Reader& in) {
            in.Field("IsUnlocked", IsUnlocked);
            in.Field("UnlockedFromGameStart", UnlockedFromGameStart);
            in.Field("LevelsPassed", LevelsPassed);
            in.Field("SelectedLevelIndex", SelectedLevelIndex);
        }
    };

    // The mode's name.
    std::string Name;
    // Event name the designer noted.
    std::string EventLog;
    // Whether the player may walk in its levels.
    bool CanPlayerMove = false;
    // The current level; set through SetSelectedLevelIndex.
    engine::Ref<SO_Level> SelectedSoLevel;
    // The missions in play order.
    std::vector<engine::Ref<SO_Level>> SoLevels;
    // Save identifier of `SavedData`.
    std::string key;
    // The saved progress.
    ClsSavedData SavedData;

    // Whether every mission is passed.
    bool AreLevelsCompleted() const;
    // Missions passed.
    int LevelsPassed() const { return SavedData.LevelsPassed; }
    // Sets the passed count, kept within 0..number of levels.
    void SetLevelsPassed(int value);
    // Whether the mode can be played.
    bool IsUnlocked() const { return SavedData.IsUnlocked; }
    // Unlocks or locks the mode.
    void SetIsUnlocked(bool value) { SavedData.IsUnlocked = value; }
    // The mission last selected.
    int SelectedLevelIndex() const { return SavedData.SelectedLevelIndex; }
    // Selects a mission within 0..number of levels - 1 and makes it `SelectedSoLevel`.
    void SetSelectedLevelIndex(int value);

    // Loads `SavedData` from `key` (a new record when absent).
    void FncLoadData();
    // Saves `SavedData` under `key`.
    void FncSaveData();
    // Replaces `SavedData` by a new record.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
