#pragma once

namespace engine {
class Text;
}

namespace KorvelScripts {

class SO_Levels;

// Writes the briefing of level `index` of `set` on `label`; nothing when either is missing or the
// index names no level.
void ShowLevelDescription(engine::Text* label, SO_Levels* set, int index);

} // namespace KorvelScripts
