#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// The sequencer of one tutorial's hint points. The player's input reaches it through the input
// mapper and the first-person controller; the hint points themselves come with the tutorial.
class TutorialHandler : public engine::Behaviour {
public:
    // The hint point in progress.
    int tutorialPointIndex = 0;

    // The player did what the current hint point waits for.
    void PerformAction() {}
};

} // namespace KorvelScripts
