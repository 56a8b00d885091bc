#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace KorvelScripts {

class SO_Levels;

// A game mode's button: it unlocks its level set once another set has enough passed levels, and a
// click on an unlocked mode selects its set.
class BtnMode : public engine::Behaviour {
public:
    bool isDebuggable = false;
    engine::Ref<engine::Button> myButton;
    // The mode's level set.
    engine::Ref<SO_Levels> mySoLevels;
    // Whether the mode waits for another set's progress.
    bool checkLockStatus = false;
    // The set whose passed levels unlock this one, and how many it needs.
    engine::Ref<SO_Levels> targetSoLevelsToCheck;
    int targetCompletedLevelsCount = 0;
    // On exactly while the set is locked.
    engine::Ref<engine::GameObject> goLockedGraphics;
    // Read by no operation.
    engine::Ref<engine::GameObject> goLockedDialog;
    // On only at the start that unlocks the set.
    engine::Ref<engine::GameObject> goUnlockedDialogOnce;
    engine::EventList<> lockedStartEvents;
    engine::EventList<> unlockedStartEvents;
    engine::EventList<> lockedClickEvents;
    engine::EventList<> unlockedClickEvents;
    // The unlock condition; the designer's value decides when no target set is given.
    bool isUnlockConditionCompleted = false;

    // Unlocks the set when its condition holds and shows the lock state.
    void CheckLockStatus();
    // Selects an unlocked set, or runs the locked click events.
    void PerformAction();

    void Start() override;
};

} // namespace KorvelScripts
