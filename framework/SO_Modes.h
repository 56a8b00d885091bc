#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/storage/RecordReader.h"
#include "engine/storage/RecordWriter.h"

#include <string>
#include <vector>

namespace KorvelScripts {

class SO_Mode;

// A list of modes with its own saved progress record; not used by the running game.
class SO_Modes : public engine::DataAsset {
public:
    // The list's saved progress, stored whole under `key`.
    struct ClsSavedData {
        bool IsUnlocked = false;
        bool UnlockedFromGameStart = false;
        int ModesPassed = 0;
        int SelectedModeIndex = 0;

        void Write(engine::RecordWriter& out) const;
        // Reads the fields from a save file or from the asset's own file.
        template <class Reader>
        void Read(Reader& in) {
            in.Field("IsUnlocked", IsUnlocked);
            in.Field("UnlockedFromGameStart", UnlockedFromGameStart);
            in.Field("ModesPassed", ModesPassed);
            in.Field("SelectedModeIndex", SelectedModeIndex);
        }
    };

    // The mode last selected.
    engine::Ref<SO_Mode> SelectedSoMode;
    // The modes.
    std::vector<engine::Ref<SO_Mode>> SoModes;
    // Save identifier of `SavedData`.
    std::string key;
    // The saved progress.
    ClsSavedData SavedData;

    // Loads `SavedData` from `key` (a new record when absent).
    void FncLoadData();
    // Saves `SavedData` under `key`.
    void FncSaveData();
    // Replaces `SavedData` by a new record.
    void FncResetData();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
