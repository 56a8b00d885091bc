#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/StagedAction.h"

#include <vector>

namespace KorvelScripts {

// Activates one object of a set, picked at random, after switching them all off.
class RandomActivation : public StagedAction {
public:
    // Pick among the direct children instead of `gos`.
    bool controlChildren = false;
    std::vector<engine::Ref<engine::GameObject>> gos;
    // Filled from the children at the first frame.
    std::vector<engine::Ref<engine::GameObject>> childGos;
    // How many there are to pick from; set at the first frame.
    int gosCount = 0;

    // Switches every candidate off at once, then picks one (now or after the delay).
    void PerformAction() override;

    void Start() override;

protected:
    void ActionBody() override;
    bool OnlyWhileEnabled() const override { return true; }
};

} // namespace KorvelScripts
