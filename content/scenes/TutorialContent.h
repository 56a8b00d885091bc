#pragma once

namespace KorvelScripts {
class SO_MainManager;
}

namespace hunt::content::scenes {

// The first plays' guided hints. The menu's tutorial ("Tutorial Menu") and the enabler that shows it
// in the main menu.
void BuildMenuTutorial(KorvelScripts::SO_MainManager* state);
// The Club Hunt and Adventure sets' tutorials ("Tutorial Club Hunt", "Tutorial Adventure") and the
// enabler that shows the played set's one; each hint has a "Next" tap that skips to the next one.
void BuildLevelTutorials(KorvelScripts::SO_MainManager* state);

} // namespace hunt::content::scenes
