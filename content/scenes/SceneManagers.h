#pragma once

namespace KorvelScripts {
class SO_MainManager;
}

namespace hunt::content::scenes {

// The saved progress's manager. When nothing was loaded yet in this run (the game started straight
// into this scene) it loads the saved progress as the scene is made, so that what the scene builds
// from the selected level agrees with the save.
void BuildMainManager(KorvelScripts::SO_MainManager* state);
// The shared one-shot audio with its effects, UI and other-effects sources on the mixer's groups.
void BuildAudioManager(KorvelScripts::SO_MainManager* state);

} // namespace hunt::content::scenes
