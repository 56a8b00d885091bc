/*
 * Puts a level's description on a label after checking the index; with 10 levels, 0 to 9 pass. An
 * empty slot leaves the old text standing.
 */
#include "ui/LevelDescription.h"

#include "engine/ui/Text.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"

namespace KorvelScripts {

void ShowLevelDescription(engine::Text* label, SO_Levels* set, int index) {
    if (label == nullptr || set == nullptr || index < 0 || index >= static_cast<int>(set->SoLevels.size())) {
        return;
    }
    if (SO_Level* level = set->SoLevels[static_cast<std::size_t>(index)].get()) {
        label->SetText(level->DescriptionNew());
    }
}

} // namespace KorvelScripts
