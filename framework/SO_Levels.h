#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace KorvelScripts {

class SO_Level;

// A level set: the missions of one mode in play order, the control rules of its levels and its
// saved progress (unlocked, passed count, selected level), kept under identifiers built from `key`.
class SO_Levels : public engine::DataAsset {
public:
    // The set's name; sets are told apart by it and analytics events are named after it.
    std::string Name;
    // Event name the designer noted; read by nothing.
    std::string EventLog;
    // Prefix of the set's save identifiers.
    std::string key;
    // Which control set the HUD shows for its levels.
    bool CanPlayerZoom = false;
    bool CanPlayerMove = false;
    bool MachineGunPlayer = false;
    // The current level; set only through SetSelectedLevelIndex.
    engine::Ref<SO_Level> SoLevel;
    // The missions in play order (a file may hold them inline as rows).
    std::vector<engine::Ref<SO_Level>> SoLevels;
    // Whether the set can be played.
    bool isUnlocked = false;
    // What a reset gives `isUnlocked`.
    bool unlockedFromGameStart = false;
    // How many missions are passed; the next playable mission is at this position.
    int levelsPassed = 0;
    // The mission last selected.
    int selectedLevelIndex = 0;

    // Missions passed.
    int LevelsPassed() const { return levelsPassed; }
    // Sets the passed count, kept within 0..number of levels.
    void SetLevelsPassed(int value);
    // Whether the set can be played.
    bool IsUnlocked() const { return isUnlocked; }
    // Unlocks or locks the set.
    void SetIsUnlocked(bool value) { isUnlocked = value; }
    // The mission last selected.
    int SelectedLevelIndex() const { return selectedLevelIndex; }
    // Selects a mission, kept within 0..number of levels - 1, and makes it the current `SoLevel`.
    void SetSelectedLevelIndex(int value);
    // The selected mission's position, for code that plays or shows it. A loaded value that names
    // no mission of the set (a damaged or foreign save) falls back to the first mission with a
    // warning, and the field is mended so that the bad value is never saved back.
    int CheckedSelectedLevelIndex();
    // Whether every mission is passed.
    bool AreLevelsCompleted() const;

    // Loads the three saved values straight into the fields (no clamp; `SoLevel` unchanged).
    void FncLoadData();
    // Saves the three values.
    void FncSaveData();
    // Nothing passed, first level selected, unlocked as at game start; then clears the store.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
