#pragma once

#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

class AdsManager;

namespace KorvelScripts {
class SO_Levels;
class SO_MainManager;
class UiGamePlay;
} // namespace KorvelScripts

namespace hunt::test {

// The game's real screens, headless: every content registration, the saved progress loaded, an ad
// manager and an analytics wrapper that persist, and a record of the scenes that load.
class UiSceneTest : public EngineFixture {
protected:
    UiSceneTest();

    // Records `passed` with the given rewards as the pass does, then opens the result scene.
    void OpenResultScene(bool passed, int levelReward = 100, int hunts = 3, int singleReward = 100);
    // Selects mission `index` (from 0) of the set called `set`.
    void Select(const std::string& set, int index);
    // Clicks the centre of the UI object named `name` with the mouse.
    void Click(const std::string& name);
    // A text label's text, found by its object's name.
    static std::string TextOf(const std::string& name);

    KorvelScripts::SO_MainManager& State() const;
    KorvelScripts::SO_Levels& SetNamed(const std::string& name) const;
    KorvelScripts::UiGamePlay& Hud() const;
    AdsManager& Ads() const;

    // Build indexes of the scenes loaded since the test began, in order.
    std::vector<int> loaded_;
};

} // namespace hunt::test
