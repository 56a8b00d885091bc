#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace KorvelScripts {

class SO_Levels;

// A simpler mode lock: each time it is enabled the button follows whether another set has enough
// passed levels, and the set is unlocked the first time it has.
class LevelLockChecker : public engine::Behaviour {
public:
    bool isDebuggable = false;
    engine::Ref<engine::Button> myButton;
    engine::Ref<SO_Levels> targetSoLevelsToCheck;
    engine::Ref<SO_Levels> mySoLevels;
    int targetCompletedLevelsCount = 0;
    // Read by no operation.
    engine::Ref<engine::GameObject> goMessageGraphics;
    engine::Ref<engine::GameObject> goLockedGraphics;
    engine::Ref<engine::GameObject> goUnlockDialogOnce;

    void OnEnable() override;
};

} // namespace KorvelScripts
